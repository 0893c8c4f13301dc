/*
 * Compiles formula texts, keeps the results in a shared cache and evaluates them. A Formula is a
 * light handle: the compiled text and syntax are immutable and shared between equal texts, while
 * bound values and the typed mark belong to each handle. The evaluate() and holds() overloads
 * differ only in the surroundings they pass, and all of them run through evaluateIn().
 * FormulaError builds its message from the fault's position in the text.
 */
#include "platform/formula/formula.h"

#include "platform/formula/engine/evaluator.h"
#include "platform/formula/engine/parser.h"
#include "platform/formula/engine/values_only.h"
#include "platform/formula/functions/built_in.h"

#include <mutex>

namespace tavelorn {
namespace {

/// Of a long formula, the stretch around the fault.
QString excerpt(const QString& formula, int position) {
    constexpr int reach = 150;
    // For position 400 of 1000 characters it shows 250 to 549 with an ellipsis on both sides; for
    // position 100 it starts at 0.
    const int begin = std::max(position - reach, 0);
    return (begin > 0 ? "…" : "") + formula.mid(begin, 2 * reach).trimmed() +
           (begin + 2 * reach < formula.size() ? "…" : "");
}

QString describe(QString reason, const QString& formula, int position, const QString& place) {
    if (reason.endsWith(u'.'))
        reason.chop(1);
    // One arg() call fills all the markers together, so a `%1` inside the formula's own text is
    // not replaced. The position counts from 0 and is shown from 1.
    return QString("%1. Výraz: %2 (%3znak %4)")
        .arg(reason, excerpt(formula, position), place.isEmpty() ? place : place + ", ",
             QString::number(position + 1));
}

QString reasonOfRefusal(FormulaRefused::Reach reach, const QString& name) {
    switch (reach) {
    case FormulaRefused::Reach::Function:
        return QString("Výraz zapsaný pro data smí jen počítat hodnoty, funkci %1 použít nesmí").arg(name);
    case FormulaRefused::Reach::Table:
        return QString("Výraz zapsaný pro data nesmí číst tabulku %1").arg(name);
    case FormulaRefused::Reach::Variable:
        return QString("Výraz zapsaný pro data nesmí měnit proměnnou %1").arg(name);
    }
    Q_UNREACHABLE();
}

Syntax parseWhole(const QString& text) {
    Lexer lexer(text);
    if (lexer.atEnd())
        return {.value = true};
    Syntax syntax = parseExpression(lexer);
    lexer.expectEnd();
    return syntax;
}

} // namespace

// The pieces are kept beside the finished message so that SourceLine::placed() can build the error
// again with a place.
FormulaError::FormulaError(const QString& reason, const QString& formula, int position, const QString& place)
    : Error(describe(reason, formula, position, place)), reason(reason), formula(formula), position(position),
      place(place) {}

FormulaRefused::FormulaRefused(Reach reach, const QString& name, const QString& formula, int position)
    : FormulaError(reasonOfRefusal(reach, name), formula, position), reach(reach), name(name) {}

struct Formula::Compiled {
    QString text;
    Syntax syntax;

    static std::shared_ptr<const Compiled> of(const QString& text) {
        // Texts that are composed at run time must not fill the memory, so a full cache starts anew.
        constexpr qsizetype capacity = 1'000'000; // characters
        static std::mutex mutex;
        static QHash<QString, std::shared_ptr<const Compiled>> cache;
        static qsizetype cached = 0;

        // Held while parsing too, so two threads do not compile the same text twice. Parsing must
        // not construct a Formula from text, since this mutex cannot be locked again by its own
        // thread.
        const std::lock_guard lock(mutex);
        if (auto known = cache.value(text))
            return known;
        // A faulty text throws before anything is stored, so it is parsed anew each time.
        auto compiled = std::make_shared<const Compiled>(Compiled{text, parseWhole(text)});
        cached += text.size();
        // With 999,990 characters cached, a text of 20 passes the limit: the cache is emptied and
        // the count restarts at 20. Formulas in use keep their compiled form through their own
        // pointers.
        if (cached > capacity) {
            cache.clear();
            cached = text.size();
        }
        cache.insert(text, compiled);
        return compiled;
    }
};

Formula::Formula() {
    static const auto empty = Compiled::of({});
    compiled_ = empty;
}

Formula::Formula(const QString& text) : compiled_(Compiled::of(text)) {}

Formula Formula::typed(const QString& text) {
    Formula formula(text);
    // Checked on every call, because the cache does not record it: the same compiled text may also
    // serve an untyped formula.
    checkValuesOnly(formula.syntax(), text);
    formula.typed_ = true;
    return formula;
}

Formula passedFormula(const QString& text) {
    // Text handed over while a typed formula is innermost is held to the same limits, so a formula
    // inside a string gains nothing.
    return readsAreChecked() ? Formula::typed(text) : Formula(text);
}

Formula Formula::read(Lexer& lexer) {
    const Syntax syntax = parseExpression(lexer);
    // The piece is compiled again as a text of its own, so its positions count from its own start.
    return lexer.text().mid(syntax.begin, syntax.end - syntax.begin);
}

Formula Formula::with(const QString& name, Value value) const {
    const NameId id = nameId(name);
    Formula copy = *this;
    // Replaces an earlier value of the same name, so each name is bound once at most. The original
    // formula is unchanged.
    copy.bound_.removeIf([id](const auto& binding) { return binding.first == id; });
    copy.bound_.emplaceBack(id, std::move(value));
    return copy;
}

const Value* Formula::bound(const QString& name) const {
    const auto found = std::ranges::find(bound_, nameId(name), &std::pair<NameId, Value>::first);
    return found == bound_.end() ? nullptr : &found->second;
}

std::vector<std::pair<QString, Value>> Formula::boundValues() const {
    std::vector<std::pair<QString, Value>> values;
    syntax().forEach([&](const Syntax& node) {
        // Follows the syntax tree, so a name that occurs twice is listed twice and a bound name
        // that the formula does not use is left out.
        if (const Value* value = node.name.isEmpty() ? nullptr : bound(node.name))
            values.emplace_back(node.name, *value);
    });
    return values;
}

const QString& Formula::text() const {
    return compiled_->text;
}

bool Formula::isEmpty() const {
    return syntax().begin == syntax().end;
}

const Syntax& Formula::syntax() const {
    return compiled_->syntax;
}

Formula Formula::part(const Syntax& node) const {
    Formula part(text().mid(node.begin, node.end - node.begin));
    part.bound_ = bound_;
    // Copied without another check, so `node` must come from this formula's own syntax.
    part.typed_ = typed_;
    return part;
}

QStringList Formula::calledRoutines() const {
    QStringList names;
    collectRoutines(syntax(), names);
    return names;
}

Value Formula::evaluate() const {
    return evaluateIn({});
}

Value Formula::evaluate(const Record& row) const {
    return evaluateIn({.record = &row});
}

Value Formula::evaluate(const RowScope& rows) const {
    return evaluateIn({.rows = &rows});
}

Value Formula::evaluateIn(Surroundings surroundings) const {
    // A routine that it calls may replace this very formula, as one that sets a new filter does.
    const Formula running = *this;
    // Points into the values of `running`, which therefore has to live until the evaluator is
    // done.
    surroundings.bound = {running.bound_.constData(), static_cast<std::size_t>(running.bound_.size())};
    surroundings.typed = running.typed_;
    const TypedScope scope(running.typed_);
    return Evaluator(running.text(), surroundings).run(running.syntax());
}

bool Formula::holds() const {
    return holdsIn({});
}

bool Formula::holds(const Record& row) const {
    return holdsIn({.record = &row});
}

bool Formula::holds(const RowScope& rows) const {
    return holdsIn({.rows = &rows});
}

bool Formula::holdsIn(const Surroundings& surroundings) const {
    // Keeps the text that is about to run for the error below, since the evaluation may replace
    // this formula.
    const auto running = compiled_;
    const Value result = evaluateIn(surroundings);
    // Nothing is converted: a condition that gives a number throws instead of counting as true or
    // false.
    if (!result.is(ValueType::Logical))
        throw FormulaError("Podmínka nedává logickou hodnotu", running->text, 0);
    return result.logical();
}

std::optional<ValueType> typeOf(const QString& text) {
    return Evaluator(text, {}).typeOfText(text);
}

bool isBuiltIn(const QString& name) {
    return findBuiltIn(nameId(name)) != nullptr;
}

} // namespace tavelorn
