/*
 * Turns a parsed statement into a plan that can be run row by row. Conditions are split at AND and
 * given to the step where their last source is joined; columns are named and their totals swapped
 * for generated names; then the grouping, HAVING and ordering formulas are resolved against those
 * columns. The planner fills the plan in place, and the last pass collects the fields to read from
 * the finished formulas. The text rewriting at the end serves both the naming of totals and the
 * spelling out of columns.
 */
#include "platform/query/engine/plan.h"

namespace tavelorn::query {
namespace {

using Kind = Syntax::Kind;
using TotalKind = Plan::Total::Kind;

std::optional<TotalKind> totalOf(const Syntax& node) {
    static const QHash<QString, TotalKind> kinds{{"SUM", TotalKind::Sum},
                                                 {"COUNT", TotalKind::Count},
                                                 {"MIN", TotalKind::Minimum},
                                                 {"MAX", TotalKind::Maximum},
                                                 {"AVG", TotalKind::Average}};
    if (node.kind != Kind::Call || !kinds.contains(node.name))
        return std::nullopt;
    // A call with the wrong number of arguments is not taken for a total; only COUNT may have
    // none.
    const bool fits = node.operands.size() == 1 || (node.operands.empty() && node.name == u"COUNT");
    return fits ? std::optional(kinds[node.name]) : std::nullopt;
}

/// For the places where a total makes no sense.
const Formula& withoutTotals(const Formula& formula) {
    formula.syntax().forEach([&](const Syntax& node) {
        if (totalOf(node))
            throw FormulaError(QString("Zde nelze použít funkci %1").arg(node.name), formula.text(),
                               node.begin);
    });
    return formula;
}

/// -1 for none.
int lastOf(const SourceSet& sources) {
    // The highest bit set gives the position: sources 0 and 2 are binary 101, of width 3, so the
    // result is 2. The empty set has width 0 and gives -1.
    return static_cast<int>(std::bit_width(sources.to_ulong())) - 1;
}

class Planner {
public:
    Planner(const SelectStatement& statement, Plan& plan)
        : statement_(statement), plan_(plan), sources_(plan.sources) {}

    void run() {
        // The order matters: grouping, HAVING and ordering look up names and positions that exist
        // only once all columns are added, and the fields are noted last because every formula
        // must be in its final form.
        dealOutConditions();
        for (const SelectStatement::Column& column : statement_.columns)
            addColumn(column);
        for (const Formula& key : statement_.groupBy)
            plan_.groupBy.push_back(term(key, false));
        plan_.having = withTotalsNamed(withColumnsSpelledOut(statement_.having, true));
        for (const SelectStatement::Term& each : statement_.orderBy)
            plan_.orderBy.push_back({term(each.formula, true), each.descending});
        noteFieldsToRead();
    }

private:
    // Conditions

    void dealOutConditions() {
        for (const SelectStatement::Source& source : statement_.sources)
            plan_.steps.push_back({.isOptional = source.isOptional});
        for (int source = 0; source < sources_.size(); ++source) {
            for (const Formula& condition : conjunctsOf(statement_.sources[source].on)) {
                // For a source that is not optional, ON means the same as WHERE, so its parts may
                // move to another step. For an optional one they must stay here, because they
                // decide whether the blank row is used.
                if (!plan_.steps[source].isOptional) {
                    addFilter(condition);
                    continue;
                }
                // The rows of later sources are not yet set when this step is tested.
                if (lastOf(sources_.usedBy(condition.syntax())) > source && !callsOut(condition))
                    throw FormulaError("Podmínka spojení používá pozdější tabulku", condition.text(), 0);
                plan_.steps[source].conditions.push_back(condition);
            }
        }
        for (const Formula& condition : conjunctsOf(statement_.where))
            addFilter(condition);
    }

    std::vector<Formula> conjunctsOf(const Formula& condition) const {
        std::vector<Formula> conjuncts;
        if (condition.isEmpty())
            return conjuncts;
        const Formula bound = sources_.bound(withoutTotals(condition));
        for (const Syntax* node : bound.syntax().chain(Syntax::Operator::And))
            conjuncts.push_back(bound.part(*node));
        return conjuncts;
    }

    void addFilter(const Formula& condition) {
        // A condition on sources 0 and 2 waits for step 2, the first point where both rows are
        // known. One that uses no source gives -1 and is raised to step 0. On an optional step it
        // becomes a filter, so that failing it drops the combination instead of producing a blank
        // row.
        Plan::Step& step = plan_.steps[std::max(lastOf(sources_.usedBy(condition.syntax())), 0)];
        (step.isOptional ? step.filters : step.conditions).push_back(condition);
    }

    // Columns

    void addColumn(const SelectStatement::Column& column) {
        if (!column.formula.isEmpty()) {
            const QString name = column.name.isEmpty() ? nameFor(column.formula.syntax()) : column.name;
            return addColumn(name, column.formula, expression(withTotalsNamed(column.formula)));
        }
        // An empty source name stands for every source, so -1 is an error only when a name was
        // given.
        const int only = sources_.positionOf(nameId(column.source));
        if (only < 0 && !column.source.isEmpty())
            throw FormulaError(QString("Alias %1 v dotazu není").arg(column.source), statement_.text, 0);
        for (int source = 0; source < sources_.size(); ++source) {
            if (only >= 0 && source != only)
                continue;
            for (const SourceField& field : sources_.allFieldsOf(source))
                addColumn(sources_.definitionOf(field).name, {}, {.field = field});
        }
    }

    void addColumn(const QString& wantedName, const Formula& asWritten, Expression value) {
        QString name = wantedName;
        // A repeated NAME becomes NAME_2, then NAME_3, so each name leads to one position.
        for (int copy = 2; positions_.contains(name); ++copy)
            name = QString("%1_%2").arg(wantedName).arg(copy);
        positions_.insert(name, static_cast<int>(plan_.columns.size()));
        plan_.columns.push_back({name, std::move(value)});
        written_.push_back(asWritten);
    }

    QString nameFor(const Syntax& node) const {
        if (sources_.fieldOf(node))
            return node.name;
        // Must come before the next test, which reads the first operand.
        if (totalOf(node) && node.operands.empty())
            return node.name;
        if (totalOf(node) && sources_.fieldOf(node.operands[0]))
            return node.name + u'_' + node.operands[0].name;
        // The column is not added yet, so the size plus one is its own position: the third column
        // becomes EXP_3.
        return QString("EXP_%1").arg(plan_.columns.size() + 1);
    }

    Expression expression(const Formula& formula) const {
        return {formula, sources_.fieldOf(formula.syntax())};
    }

    // Each call gets its own entry, even a repeated one: SUM(A)+SUM(A) becomes _TOTAL1+_TOTAL2.
    // Nodes below a replaced call are not visited, so a total nested in the argument is caught by
    // the separate check on it.
    Formula withTotalsNamed(const Formula& formula) {
        return sources_.bound(rewritten(formula, [&](const Syntax& node) -> std::optional<QString> {
            const std::optional<TotalKind> kind = totalOf(node);
            if (!kind)
                return std::nullopt;
            const QString name = QString("_TOTAL%1").arg(plan_.totals.size() + 1);
            const Formula argument = node.operands.empty() ? Formula() : formula.part(node.operands[0]);
            plan_.totals.push_back({nameId(name), *kind, sources_.bound(withoutTotals(argument))});
            return name;
        }));
    }

    // The clauses that may refer to columns

    Expression term(const Formula& formula, bool mayHaveTotals) {
        const int column = columnMeantBy(formula);
        // The column's stored formula already has names in place of its totals, so only the text
        // as written can reveal them.
        if (column >= 0 && !mayHaveTotals)
            withoutTotals(written_[column]);
        if (column >= 0)
            return plan_.columns[column].value;
        // Columns are spelled out first, so that totals which their text brings in are then named,
        // or refused, like those written here.
        const Formula spelledOut = withColumnsSpelledOut(formula, false);
        return expression(withTotalsNamed(mayHaveTotals ? spelledOut : withoutTotals(spelledOut)));
    }

    /// -1 unless the whole formula is a column's name or position.
    int columnMeantBy(const Formula& formula) const {
        const Syntax& node = formula.syntax();
        if (node.kind != Kind::Literal || !node.value.is(ValueType::Number))
            return node.kind == Kind::Name ? positions_.value(node.name, -1) : -1;
        const Decimal position = node.value.number();
        if (!position.isWhole() || position < 1 || position > plan_.columns.size())
            throw FormulaError("Dotaz nemá sloupec s tímto pořadím", formula.text(), 0);
        // Positions count from 1 in the statement, so ORDER BY 2 gives index 1. A literal 0 or 2.5
        // was refused above, while 1+1 is no literal and is treated as an ordinary expression.
        return position.toInt() - 1;
    }

    // With `columnsHideFields`, as for HAVING, a column's name wins over a field of the same name;
    // otherwise the field wins. Names bound in the sources are left alone in both cases.
    Formula withColumnsSpelledOut(const Formula& formula, bool columnsHideFields) const {
        return rewritten(formula, [&](const Syntax& node) -> std::optional<QString> {
            // Answering with the node's own text keeps the names inside it from being replaced.
            if (totalOf(node) || node.kind == Kind::Member)
                return formula.part(node).text();
            const int column = node.kind == Kind::Name ? positions_.value(node.name, -1) : -1;
            if (column < 0 || written_[column].isEmpty() || sources_.isBound(node.id) ||
                (!columnsHideFields && sources_.fieldOf(node)))
                return std::nullopt;
            // The brackets keep the column together: with S written as A+B, S*2 becomes (A+B)*2.
            return u'(' + written_[column].text() + u')';
        });
    }

    void noteFieldsToRead() {
        const auto note = [this](const SourceField& field) {
            std::vector<NameId>& fields = plan_.steps[field.source].fields;
            if (std::ranges::find(fields, field.id) == fields.end())
                fields.push_back(field.id);
        };
        plan_.forEachFormula(
            [&](Formula& each) { std::ranges::for_each(sources_.fieldsIn(each.syntax()), note); });
        // Columns that came from `*` have no formula, so the pass above misses their fields.
        for (const Plan::Column& column : plan_.columns) {
            if (column.value.field)
                note(*column.value.field);
        }
    }

    const SelectStatement& statement_;
    Plan& plan_;
    const Sources& sources_;
    QHash<QString, int> positions_; // of the columns, by name
    // Runs parallel to the plan's columns, so one index serves both; the text is empty for a
    // column from `*`.
    std::vector<Formula> written_;  // the columns with their totals still in them
};

} // namespace

// The sources must be in place before the planner starts, as it binds every formula against the
// plan's own copy.
Plan::Plan(const SelectStatement& statement, Sources sources)
    : sources(std::move(sources)), distinct(statement.distinct), top(statement.top) {
    Planner(statement, *this).run();
}

// The visitor can be handed empty formulas, such as a missing HAVING or a column from `*`. Fields
// inside totals are reached through the totals' arguments, since the other formulas hold only
// their names.
void Plan::forEachFormula(const std::function<void(Formula&)>& visit) {
    for (Step& step : steps) {
        std::ranges::for_each(step.conditions, visit);
        std::ranges::for_each(step.filters, visit);
    }
    for (Column& column : columns)
        visit(column.value.formula);
    for (Total& total : totals)
        visit(total.argument);
    for (Expression& key : groupBy)
        visit(key.formula);
    visit(having);
    for (Term& term : orderBy)
        visit(term.value.formula);
}

QString rewritten(const Formula& formula,
                  const std::function<std::optional<QString>(const Syntax&)>& replacement) {
    QString text;
    // The end of the original text dealt with so far. In A+S*2 with S replaced by (B+C), the visit
    // of S appends A+ and (B+C) and moves this to 3; the final step adds *2. With nothing replaced
    // it stays 0 and the text comes back whole.
    int copied = 0;
    const std::function<void(const Syntax&)> visit = [&](const Syntax& node) {
        const std::optional<QString> other = replacement(node);
        if (!other)
            return void(std::ranges::for_each(node.operands, std::cref(visit)));
        // The node's brackets go with it, and they may be all that parts it from a word such as AND.
        const QString gap = formula.text()[node.begin] == u'(' ? " " : "";
        text += formula.text().mid(copied, node.begin - copied) + gap + *other + gap;
        copied = node.end;
    };
    if (!formula.isEmpty())
        visit(formula.syntax());
    return text + formula.text().mid(copied);
}

} // namespace tavelorn::query
