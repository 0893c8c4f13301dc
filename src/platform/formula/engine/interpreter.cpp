/*
 * Runs the parsed statements of a command or a function. Each run gets a fresh Interpreter, so a
 * nested call has locals and privates of its own. The two run methods call each other: one walks a
 * block, the other carries out a statement and comes back to the first for the bodies of branches
 * and loops. Both answer with a Flow, which travels outward until a loop takes it or the run ends.
 * Expressions go to an Evaluator that works on the same frame_.
 */
#include "platform/formula/engine/evaluator.h"
#include "platform/formula/engine/frame.h"
#include "platform/formula/engine/limits.h"
#include "platform/formula/engine/statement.h"
#include "platform/formula/engine/values_only.h"
#include "platform/formula/registry.h"
#include "platform/values/array.h"

namespace tavelorn {
namespace {

using Kind = Statement::Kind;

/// What one block inside another takes of the stack.
constexpr int blockLevels = 4;

/// Where to go on after a statement.
enum class Flow { Next, Loop, Exit, Return };

/// One run of a command or of a function.
class Interpreter {
public:
    Interpreter(bool isFunction, std::span<Value> arguments) : arguments_(arguments) {
        frame_.isFunction = isFunction;
    }

    Value runWhole(const Block& block) {
        run(block);
        // Hands the parameters' last values back through the caller's span. With three parameters
        // and two arguments, only the first two are copied. An error skips this step, so nothing
        // is copied back then.
        for (std::size_t i = 0; i < parameters_.size() && i < arguments_.size(); ++i)
            arguments_[i] = parameters_[i].get();
        return result_;
    }

private:
    Flow run(const Block& block) {
        // Every turn of a loop passes here, even with an empty body, so a StepLimit also ends a
        // loop that does nothing. The levels are given back when the block is left, by an error
        // too.
        const limits::Descent descent(blockLevels);
        for (const Statement& statement : block) {
            try {
                if (const Flow flow = run(statement); flow != Flow::Next)
                    return flow;
            } catch (const FormulaError& error) {
                throw statement.line.placed(error);
            }
        }
        return Flow::Next;
    }

    Flow run(const Statement& statement) {
        const Evaluator evaluator = evaluatorOf(statement);
        switch (statement.kind) {
        case Kind::Choice: return choose(statement);
        case Kind::While: return whileLoop(evaluator, statement);
        case Kind::For: return forLoop(evaluator, statement);
        case Kind::Exit: return Flow::Exit;
        case Kind::Loop: return Flow::Loop;
        case Kind::Return:
            // Without a value, result_ keeps the true it started with.
            if (!statement.parts.empty())
                result_ = evaluator.run(statement.parts[0]);
            return Flow::Return;
        case Kind::Assign: assign(evaluator, statement); break;
        case Kind::Added: runAdded(statement); break;
        default:
            // Items run in order, so the size of a later array may use a variable declared earlier
            // in the same list.
            for (const Syntax& part : statement.parts)
                runItem(evaluator, statement.kind, part);
        }
        return Flow::Next;
    }

    // Positions in a syntax tree refer to the text of its own statement, hence an Evaluator for
    // each. It keeps a reference to that text and a pointer to frame_, so both must outlive it.
    Evaluator evaluatorOf(const Statement& statement) { return {statement.line.text, {.frame = &frame_}}; }

    static bool holds(const Evaluator& evaluator, const Syntax& condition) {
        const Value value = evaluator.run(condition);
        // The conversion runs inside at(), so a value of the wrong type is reported at the
        // condition.
        return evaluator.at(condition, [&] { return value.logical(); });
    }

    static Decimal number(const Evaluator& evaluator, const Syntax& node) {
        const Value value = evaluator.run(node);
        return evaluator.at(node, [&] { return value.number(); });
    }

    Flow choose(const Statement& choice) {
        // The first branch whose condition holds is the only one run. A branch without parts has
        // no condition and is taken whenever it is reached, so branches after it are not tried.
        for (const Statement& branch : choice.body) {
            try {
                if (branch.parts.empty() || holds(evaluatorOf(branch), branch.parts[0]))
                    return run(branch.body);
            } catch (const FormulaError& error) {
                throw branch.line.placed(error);
            }
        }
        return Flow::Next;
    }

    /// Runs a loop's body while `goesOn`, with `advance` between the turns.
    Flow repeat(const Block& body, const std::function<bool()>& goesOn,
                const std::function<void()>& advance) {
        for (; goesOn(); advance()) {
            const Flow flow = run(body);
            if (flow == Flow::Return)
                return flow;
            // Exit is used up here and becomes Next, so an outer loop goes on. Loop needs no case
            // of its own: it has already cut the body short, and advance still runs.
            if (flow == Flow::Exit)
                break;
        }
        return Flow::Next;
    }

    Flow whileLoop(const Evaluator& evaluator, const Statement& loop) {
        const auto goesOn = [&] { return holds(evaluator, loop.parts[0]); };
        return repeat(loop.body, goesOn, [] {});
    }

    Flow forLoop(const Evaluator& evaluator, const Statement& loop) {
        Syntax counter = loop.parts[0];
        counter.kind = Syntax::Kind::Variable; // never a field of that name
        // The bounds and the step are computed once, before the counter is set, so a bound that
        // names the counter sees its old value.
        const Decimal first = number(evaluator, loop.parts[1]);
        const Decimal last = number(evaluator, loop.parts[2]);
        const Decimal step = loop.parts.size() > 3 ? number(evaluator, loop.parts[3]) : 1;
        // Only a written step can be zero, as the default is 1, so parts[3] exists here.
        if (step.isZero())
            evaluator.fail(loop.parts[3], "Krok cyklu nesmí být nula");

        evaluator.assign(counter, first);
        // The counter is read anew each time, so the body may change it. From 1 to 3 by 1, the
        // body sees 1, 2 and 3 and the counter is left at 4; a negative step counts down to the
        // last value.
        const auto goesOn = [&] {
            return step > 0 ? number(evaluator, counter) <= last : number(evaluator, counter) >= last;
        };
        return repeat(loop.body, goesOn,
                      [&] { evaluator.assign(counter, number(evaluator, counter) + step); });
    }

    static void assign(const Evaluator& evaluator, const Statement& statement) {
        // The value is computed once, before any target is stored, and goes to the targets from
        // left to right.
        const Value value = evaluator.run(statement.parts[0]);
        for (const Syntax& target : std::span(statement.parts).subspan(1))
            evaluator.assign(target, value);
    }

    void runAdded(const Statement& statement) const {
        std::vector<Variable> locals; // the rest of the command may name them
        for (const auto& [id, variable] : frame_.locals)
            locals.push_back(*variable);
        // Must live until runCommand returns. The copies share their values with the frame's
        // locals, so what the command stores in them is seen here afterwards.
        const Scope lent(std::move(locals));
        registry().runCommand(statement.words, statement.rest);
    }

    /// One item of a statement that is a list.
    void runItem(const Evaluator& evaluator, Kind kind, const Syntax& item) {
        const Syntax& name = declaredName(item);
        switch (kind) {
        case Kind::Local: return frame_.addLocal({name.name, firstValue(evaluator, item)});
        case Kind::Private: return frame_.addPrivate({name.name, firstValue(evaluator, item)});
        case Kind::LocalParameters: return frame_.addLocal(nextParameter(name.name));
        case Kind::Parameters: return frame_.addPrivate(nextParameter(name.name));
        case Kind::Public:
            // A variable that is found already keeps its value; only a new one starts as False.
            if (!variables::lookUp(name.id))
                variables::publish({name.name, Value()});
            if (!declaredSizes(item).empty())
                dimension(evaluator, item);
            return;
        case Kind::Dimension: return dimension(evaluator, item);
        case Kind::Release:
            // Removes one variable at most: a local before a private of the same name, and one
            // outside this frame only if neither exists.
            if (!frame_.locals.erase(name.id) && !frame_.privates.erase(name.id))
                variables::release(name.name);
            return;
        default: evaluator.run(item);
        }
    }

    Variable nextParameter(const QString& name) {
        // The count of parameters so far is the index of the next argument, so several
        // declarations continue one another. A parameter without an argument starts as False.
        const std::size_t index = parameters_.size();
        return parameters_.emplace_back(name, index < arguments_.size() ? arguments_[index] : Value());
    }

    /// False, or a new array of the declared sizes.
    static Value firstValue(const Evaluator& evaluator, const Syntax& declaration) {
        const auto sizes = declaredSizes(declaration);
        if (sizes.empty())
            return {};
        const Decimal rows = number(evaluator, sizes[0]);
        const Decimal columns = sizes.size() > 1 ? number(evaluator, sizes[1]) : 0;
        return evaluator.at(declaration, [&] {
            // Checked before the array is made. A single size gives 0 columns, which the check
            // counts as one: 1000 by 1000 cells just fit, 1000 by 1001 do not.
            limits::checkArraySize(rows.toInt(), columns.toInt());
            return Value(Array(rows.toInt(), columns.toInt()));
        });
    }

    /// An array that exists keeps its cells.
    static void dimension(const Evaluator& evaluator, const Syntax& declaration) {
        const Syntax& name = declaredName(declaration);
        const Value sized = firstValue(evaluator, declaration);
        if (const auto existing = evaluator.variableValue(name); existing && existing->is(ValueType::Array))
            existing->array().resize(sized.array().rows(), sized.array().columns());
        else
            evaluator.assignVariable(name, sized);
    }

    Frame frame_;
    std::span<Value> arguments_;
    std::vector<Variable> parameters_; // copies of a variable share its value
    Value result_ = true;
};

} // namespace

// What the installation's data holds keeps its power, also when a typed formula's routine runs it.

void runAsCommand(const Block& block) {
    const TypedScope scope(false);
    Interpreter(false, {}).runWhole(block);
}

Value runAsFunction(const Block& block, std::span<Value> arguments) {
    const TypedScope scope(false);
    return Interpreter(true, arguments).runWhole(block);
}

} // namespace tavelorn
