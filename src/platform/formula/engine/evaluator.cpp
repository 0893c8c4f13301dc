/*
 * Walks a parsed formula and computes its value, or stores a value into the place that a formula
 * names. run() and assign() first reserve stack for the height of the tree, and valueOf() then
 * hands each node to the method for its kind, which evaluates the operands recursively. Names are
 * looked up in what surrounds the formula: bound values, the local frame, a record or rows, then
 * shared rows and variables. When the surroundings are marked as typed, references, method calls
 * and routines or tables that are not permitted are refused. Errors carry the text and the
 * position of the node.
 */
#include "platform/formula/engine/evaluator.h"

#include "platform/formula/engine/frame.h"
#include "platform/formula/engine/limits.h"
#include "platform/formula/engine/operators.h"
#include "platform/formula/engine/values_only.h"
#include "platform/formula/functions/built_in.h"
#include "platform/formula/registry.h"
#include "platform/formula/row_scope.h"
#include "platform/values/array.h"
#include "platform/values/object.h"
#include "platform/values/record.h"

namespace tavelorn {
namespace {

using Kind = Syntax::Kind;
using Operator = Syntax::Operator;

/// What the way from one formula through C++ into the next takes of the stack.
constexpr int entryLevels = 6;

std::span<const Syntax> afterFirst(const Syntax& node) {
    // The node must have at least one operand: the owner or array stands first, and the arguments
    // or indexes follow.
    return std::span(node.operands).subspan(1);
}

bool isUnchanged(const Value& before, const Value& after) {
    // For texts the characters are compared as well, so a change that the equality of values
    // overlooks still counts as a change.
    return before == after && (!before.is(ValueType::Text) || before.text() == after.text());
}

} // namespace

Value Evaluator::run(const Syntax& tree) const {
    // valueOf() does not check the depth itself, so the whole height is reserved at once. A tree
    // of height 10 asks for 16 levels.
    const limits::Descent descent(tree.height + entryLevels);
    return valueOf(tree);
}

Value Evaluator::valueOf(const Syntax& node) const {
    switch (node.kind) {
    case Kind::Literal:
    case Kind::Omitted: return node.value;
    case Kind::Name:
    case Kind::Variable: return name(node);
    case Kind::Member: return member(node);
    case Kind::Call: return node.builtIn ? builtInCall(node) : call(node);
    case Kind::MethodCall: return methodCall(node);
    case Kind::Cell: return cell(node);
    case Kind::Reference:
        // Outside a call's arguments a reference simply gives the value of its place; callWith()
        // does the storing back.
        if (around_.typed)
            refuse(node, FormulaRefused::Reach::Variable, node.operands[0].name);
        return referenced(node.operands[0]);
    case Kind::Unary: return unary(node);
    case Kind::Binary: return binary(node);
    }
    Q_UNREACHABLE();
}

bool Evaluator::isTrue(const Syntax& node) const {
    const Value value = valueOf(node);
    // The operand is evaluated outside at(), which thus covers only the conversion to a logical
    // value.
    return at(node, [&] { return value.logical(); });
}

Value Evaluator::valueOfText(const QString& text) const {
    const Formula formula(text);
    // The whole text is checked before any of it runs, so a refused part cannot follow one that
    // has already taken effect.
    if (around_.typed)
        checkValuesOnly(formula.syntax(), text);
    // A new evaluator with the same surroundings, so errors quote this text and positions within
    // it.
    return Evaluator(text, around_).run(formula.syntax());
}

std::optional<ValueType> Evaluator::typeOfText(const QString& text) const {
    try {
        // The formula is really evaluated to learn its type. A blank text and one that fails both
        // give no type.
        return isBlank(text) ? std::nullopt : std::optional(valueOfText(text).type());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Evaluator::fail(const Syntax& node, const QString& reason) const {
    throw FormulaError(reason, text_, node.begin);
}

void Evaluator::refuse(const Syntax& node, FormulaRefused::Reach reach, const QString& name) const {
    throw FormulaRefused(reach, name, text_, node.begin);
}

// Names

std::shared_ptr<const Variable> Evaluator::local(NameId name) const {
    if (!around_.frame)
        return nullptr;
    const auto found = around_.frame->locals.find(name);
    return found == around_.frame->locals.end() ? nullptr : found->second;
}

/// A bound value or a local variable: what belongs to this text alone, and so hides any field.
std::optional<Value> Evaluator::ownValue(NameId name) const {
    // Bound values come before locals, and the first with a matching name wins.
    for (const auto& [id, value] : around_.bound) {
        if (id == name)
            return value;
    }
    if (const auto variable = local(name))
        return variable->get();
    return std::nullopt;
}

std::optional<Value> Evaluator::variableValue(const Syntax& name) const {
    if (auto value = ownValue(name.id))
        return value;
    if (const auto variable = variables::lookUp(name.id))
        return variable->get();
    return std::nullopt;
}

std::optional<Value> Evaluator::field(NameId name) const {
    // A record shuts out all rows: a name that it lacks is no field at all, even if the shared
    // rows have one.
    if (around_.record) {
        const int index = around_.record->structure().indexOf(name);
        return index < 0 ? std::nullopt : std::optional(around_.record->paddedAt(index));
    }
    // Rows given to this formula replace the shared ones here, with no second try if they lack the
    // name.
    const RowScope* rows = around_.rows ? around_.rows : sharedRows();
    return rows ? rows->field(name) : std::nullopt;
}

std::optional<Value> Evaluator::field(NameId alias, NameId name) const {
    // With an alias the shared rows do get a second try, since the formula's own rows may not know
    // that alias.
    if (auto value = around_.rows ? around_.rows->field(alias, name) : std::nullopt)
        return value;
    const RowScope* rows = sharedRows();
    return rows ? rows->field(alias, name) : std::nullopt;
}

void Evaluator::checkShared(const Syntax& node, std::optional<NameId> alias, const QString& name) const {
    // Without an alias, a record or the formula's own rows have supplied the value, so the shared
    // rows were not read and need no check.
    if (!around_.typed || (!alias && (around_.record || around_.rows)))
        return;
    const QString table = sharedRows() ? sharedRows()->tableOf(alias) : QString();
    // The refusal names the alias if one was given, otherwise the table in upper case.
    if (!table.isEmpty() && !mayReadTable(table))
        refuse(node, FormulaRefused::Reach::Table, name.isEmpty() ? upper(table) : name);
}

Value Evaluator::name(const Syntax& node) const {
    if (auto value = ownValue(node.id))
        return std::move(*value);
    // Only a plain name may be a field; a node of kind Variable goes straight on to the variables.
    // If x is both a field and a shared variable, the plain x gives the field.
    if (auto value = node.kind == Kind::Name ? field(node.id) : std::nullopt) {
        checkShared(node, std::nullopt, {});
        return std::move(*value);
    }
    if (const auto variable = variables::lookUp(node.id))
        return variable->get();
    fail(node, QString("Název %1 není znám").arg(node.name));
}

/// Like valueOf(), but a variable comes before a field of the same name.
Value Evaluator::referenced(const Syntax& place) const {
    if (auto value = place.kind == Kind::Name ? variableValue(place) : std::nullopt)
        return std::move(*value);
    return valueOf(place);
}

// Members and cells

Value Evaluator::ownerOf(const Syntax& node) const {
    const Syntax& owner = node.operands[0];
    if (owner.kind != Kind::Name)
        return valueOf(owner);
    // A plain name before the dot is sought only among variables here. member() has already tried
    // it as an alias of rows.
    if (auto value = variableValue(owner))
        return std::move(*value);
    fail(node, QString("Název %1.%2 není znám").arg(owner.name, node.name));
}

Object& Evaluator::objectIn(const Value& owner, const Syntax& node) const {
    Object* object = at(node, [&] { return owner.object(); });
    // The value may still refer to an object that has ended, which gives null. The returned
    // reference is good only while the object lives, so it is fetched anew after code that could
    // end it.
    if (!object)
        fail(node, "Objekt už neexistuje");
    return *object;
}

Value Evaluator::member(const Syntax& node) const {
    if (const Syntax& owner = node.operands[0]; owner.kind == Kind::Name) {
        // A plain owner is tried first as an alias, in the formula's own rows and then in the
        // shared ones. Only a value from the shared rows goes through the table check.
        if (auto value = around_.rows ? around_.rows->field(owner.id, node.id) : std::nullopt)
            return std::move(*value);
        if (auto value = sharedRows() ? sharedRows()->field(owner.id, node.id) : std::nullopt) {
            checkShared(node, owner.id, owner.name);
            return std::move(*value);
        }
    }
    const Value owner = ownerOf(node);
    if (auto value = objectIn(owner, node).member(node.name))
        return std::move(*value);
    fail(node, QString("Objekt nemá vlastnost %1").arg(node.name));
}

Value Evaluator::cell(const Syntax& node) const {
    return cellOf(referenced(node.operands[0]), node, afterFirst(node));
}

// Returns a reference to the cell itself, so that assignCell() can write through it while cell()
// copies from it.
Value& Evaluator::cellOf(const Value& array, const Syntax& node, std::span<const Syntax> indexes) const {
    if (indexes.empty() || indexes.size() > 2)
        fail(node, "Pole má jeden nebo dva indexy");
    // The indexes are evaluated before the array is touched, as their formulas may run code that
    // changes it.
    const Values index = valuesOf(indexes);
    return at(node, [&]() -> Value& {
        const int first = index[0].as<int>();
        return index.size() == 1 ? array.array().at(first) : array.array().at(first, index[1].as<int>());
    });
}

// Operators

Value Evaluator::unary(const Syntax& node) const {
    const Value operand = valueOf(node.operands[0]);
    return at(node, [&] { return applyUnary(node.op, operand); });
}

Value Evaluator::binary(const Syntax& node) const {
    // The right side is evaluated only if the left does not settle the result, so it may rely on
    // the left having been checked.
    if (node.op == Operator::And)
        return isTrue(node.operands[0]) && isTrue(node.operands[1]);
    if (node.op == Operator::Or)
        return isTrue(node.operands[0]) || isTrue(node.operands[1]);
    const Value left = valueOf(node.operands[0]);
    const Value right = valueOf(node.operands[1]);
    // A failure of the operator is reported at the right operand.
    return at(node.operands[1], [&] { return applyBinary(node.op, left, right); });
}

// Calls

Evaluator::Values Evaluator::valuesOf(std::span<const Syntax> nodes) const {
    Values values;
    for (const Syntax& node : nodes)
        values.push_back(valueOf(node));
    return values;
}

Value Evaluator::builtInCall(const Syntax& node) const {
    if (around_.typed && !node.builtIn->ofValues)
        refuse(node, FormulaRefused::Reach::Function, node.name);
    // Such a function receives the node unevaluated and decides itself which operands to evaluate,
    // so this comes before valuesOf().
    if (node.builtIn->steer)
        return node.builtIn->steer(*this, node);
    const Values values = valuesOf(node.operands);
    return at(node, [&] { return node.builtIn->compute(Arguments({values.data(), node.operands.size()})); });
}

/// Evaluates the arguments, calls, and stores what the callee changed in those passed by reference.
Value Evaluator::callWith(std::span<const Syntax> arguments,
                          const std::function<Value(std::span<Value>)>& callee) const {
    // The callee works on a copy, so the two lists can be compared afterwards. With references to
    // a = 1 and b = 2 and a callee that sets the second to 5, only b is assigned. If the callee
    // throws, nothing is stored.
    const Values before = valuesOf(arguments);
    std::vector<Value> after(before.begin(), before.end());
    Value result = callee(after);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].kind != Kind::Reference || isUnchanged(before[i], after[i]))
            continue;
        const Syntax& place = arguments[i].operands[0];
        // A name that is not a variable now is taken for a field and is not written to, so the
        // callee's change to it is dropped.
        const bool isField = place.kind == Kind::Name && !variableValue(place);
        if (!isField)
            assign(place, after[i]);
    }
    return result;
}

Value Evaluator::call(const Syntax& node) const {
    // An array variable hides a routine of the same name: with an array a, a(2) reads its second
    // cell, and without one it calls the routine a.
    if (const auto array = variableValue(node); array && array->is(ValueType::Array))
        return cellOf(*array, node, node.operands);
    const auto callee = [&](std::span<Value> arguments) {
        return registry().callByReference(node.id, node.name, arguments);
    };
    if (!around_.typed)
        return callWith(node.operands, callee);
    // A typed formula may call only the routines that the registry counts as value routines, and
    // this is settled before the arguments are evaluated.
    if (!registry().isValueRoutine(node.id))
        refuse(node, FormulaRefused::Reach::Function, node.name);
    try {
        return callWith(node.operands, callee);
    } catch (const FormulaRefused& refusal) {
        // A refusal with a formula already knows its place and passes on unchanged. One without
        // gets this text and the position of the call.
        if (!refusal.formula.isEmpty())
            throw;
        refuse(node, refusal.reach, refusal.name); // one that the routine found, such as a table
    }
}

Value Evaluator::methodCall(const Syntax& node) const {
    if (around_.typed)
        refuse(node, FormulaRefused::Reach::Function, node.name);
    const Value owner = ownerOf(node);
    // What looks like a method call may be an index into an array property, as in owner.items(3).
    // The first operand is the owner, so the indexes start after it.
    if (!objectIn(owner, node).hasMethod(node.name)) {
        const auto array = objectIn(owner, node).member(node.name);
        if (!array || !array->is(ValueType::Array))
            fail(node, QString("Objekt nemá metodu %1").arg(node.name));
        return cellOf(*array, node, afterFirst(node));
    }
    // The object is asked for again: evaluating the arguments may have ended it.
    return callWith(afterFirst(node), [&](std::span<Value> arguments) {
        return objectIn(owner, node).callMethod(node.name, arguments);
    });
}

// Assignment

void Evaluator::assign(const Syntax& target, const Value& value) const {
    // A target contains formulas of its own, such as indexes or an owner, and evaluating them
    // needs the same reserve as in run().
    const limits::Descent descent(target.height + entryLevels);
    switch (target.kind) {
    case Kind::Name:
    case Kind::Variable: return assignVariable(target, value);
    case Kind::Member:
        if (const Value owner = ownerOf(target); !objectIn(owner, target).setMember(target.name, value))
            fail(target, QString("Vlastnost %1 nelze změnit").arg(target.name));
        return;
    // Other kinds go there too, and assignCell() refuses those that do not name an array, such as
    // a literal.
    default: return assignCell(target, value);
    }
}

void Evaluator::assignVariable(const Syntax& target, const Value& value) const {
    auto variable = local(target.id);
    // A local variable hides a shared one. If neither exists, the assignment creates it: x = 5
    // inside a function makes a private x, and elsewhere a shared one.
    if (!variable)
        variable = variables::lookUp(target.id);

    if (variable)
        at(target, [&] { variable->assign(value); });
    else if (around_.frame && around_.frame->isFunction)
        around_.frame->addPrivate({target.name, value});
    else
        variables::publish({target.name, value});
}

void Evaluator::assignCell(const Syntax& target, const Value& value) const {
    if (value.is(ValueType::Array)) // it could come to hold itself
        fail(target, "Prvkem pole nemůže být pole");

    std::optional<Value> array;
    // A cell can be written in three ways: as a node of kind Cell, as a call on an array variable,
    // or as a method call on an object's array property.
    if (target.kind == Kind::Cell)
        array = referenced(target.operands[0]);
    else if (target.kind == Kind::Call)
        array = variableValue(target);
    else if (target.kind == Kind::MethodCall)
        array = objectIn(ownerOf(target), target).member(target.name);
    if (!array)
        fail(target, "Sem nelze přiřadit hodnotu");
    // In a call all operands are indexes, since the array is the name itself. In the other two
    // kinds the first operand is the array or its owner and is skipped.
    cellOf(*array, target, target.kind == Kind::Call ? std::span(target.operands) : afterFirst(target)) =
        value;
}

} // namespace tavelorn
