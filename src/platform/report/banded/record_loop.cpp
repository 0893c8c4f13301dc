/*
 * Walks the rows of the selected alias and tells a Sink which bands each row calls for. recordLoop
 * tests each row against the scope and hands it to a Loop; firstRow seeds the totals, reset values
 * and remembered group keys that laterRow compares with, so it has to run first. This state lives
 * in the Compiled layout that bands are filled from, so the order of updating and writing decides
 * what a band shows. Run prepares the output file and the variables before the walk, and onLastRow
 * returns to the last row for the bands after it.
 */
#include "platform/report/banded/record_loop.h"

#include "platform/files/files.h"
#include "platform/report/banded/banded.h"
#include "platform/tables/work_areas.h"

namespace tavelorn::report::banded {
namespace {

Value plus(const Value& value, const Value& addend) {
    return Value(value.number() + addend.number());
}

// A slot without an addend counts rows, growing by one on each.
Value addendOf(const TotalSlot& slot) {
    return slot.addend ? slot.addend->evaluate() : Value(Decimal(1));
}

class Loop {
public:
    Loop(Compiled& layout, const Dialect& dialect, Sink& sink, const LoopRules& rules, QString alias)
        : layout_(layout), dialect_(dialect), sink_(sink), rules_(rules), alias_(std::move(alias)) {}

    void firstRow();
    void laterRow(const RelatedPlace& previous);

private:
    std::optional<Value> addendOf(const ReportVariable& variable) const;
    const Expression* resetOf(const ReportVariable& variable) const;
    void updateVariables(bool resets);
    void writeDetail(bool first);

    Compiled& layout_;
    const Dialect& dialect_;
    Sink& sink_;
    const LoopRules& rules_;
    QString alias_;
};

// Kind 1 counts rows and kind 2 sums the expression. Any other kind gives nothing, which tells the
// callers to evaluate the expression afresh on each row.
std::optional<Value> Loop::addendOf(const ReportVariable& variable) const {
    if (variable.total == 1)
        return Value(Decimal(1));
    if (variable.total == 2)
        return variable.expression.evaluate();
    return std::nullopt;
}

// Groups are numbered from 1 here, so 2 picks groups[1]. Zero or a number past the last group
// gives null, and the variable is then not restarted.
const Expression* Loop::resetOf(const ReportVariable& variable) const {
    if (variable.resetGroup < 1 || variable.resetGroup > int(layout_.groups.size()))
        return nullptr;
    return &layout_.groups[std::size_t(variable.resetGroup - 1)].expression;
}

void Loop::firstRow() {
    for (TotalSlot& slot : layout_.slots) {
        slot.running = banded::addendOf(slot).number();
        if (slot.reset)
            slot.resetValue = slot.reset->evaluate();
    }
    for (ReportVariable& variable : layout_.variables) {
        if (const std::optional<Value> addend = addendOf(variable)) {
            // Adds to what the variable already holds: a start value of 100 and a first addend of
            // 5 give 105.
            variable.value = plus(variable.value, *addend);
            if (const Expression* reset = resetOf(variable))
                variable.resetValue = reset->evaluate();
        } else {
            variable.value = variable.expression.evaluate();
        }
    }
    for (Group& group : layout_.groups) {
        group.remembered = group.expression.evaluate();
        sink_.rows(group.header);
    }
    writeDetail(true);
}

void Loop::laterRow(const RelatedPlace& previous) {
    std::vector<Group>& groups = layout_.groups;
    // The keys are read on the new row, before the alias is moved back for the footers.
    std::vector<Value> now;
    for (const Group& group : groups)
        now.push_back(group.expression.evaluate());
    // Each group is tested by itself: an outer one that changes alone does not end the inner ones.
    std::vector<bool> changed;
    for (std::size_t group = 0; group < groups.size(); ++group)
        changed.push_back(!(now[group] == groups[group].remembered));
    if (std::ranges::find(changed, true) != changed.end()) {
        // A footer shows the last row of its group.
        const RelatedPlace here(alias_);
        // Totals and variables are updated further down, so here they still hold the values of the
        // previous row.
        previous.restore();
        // Inner groups close before outer ones, the reverse of the order in which headers are
        // written.
        for (std::size_t group = groups.size(); group-- > 0;) {
            if (changed[group]) {
                sink_.rows(groups[group].footer);
                sink_.groupEnded(groups[group]);
            }
        }
        // Without this the addends and reset keys below would be evaluated on the previous row.
        here.restore();
    }
    const bool resets = !groups.empty();
    for (TotalSlot& slot : layout_.slots) {
        const Value addend = banded::addendOf(slot);
        if (resets && slot.reset) {
            const Value value = slot.reset->evaluate();
            if (!(value == slot.resetValue)) {
                // Restarts at the new row's own addend, not at zero: amounts 2, 3, 4 with reset
                // keys A, A, B give 2, 5, 4.
                slot.running = addend.number();
                slot.resetValue = value;
                continue;
            }
        }
        slot.running = slot.running + addend.number();
    }
    updateVariables(resets);
    // Headers follow the totals, so they show values that include the first row of their group.
    for (std::size_t group = 0; group < groups.size(); ++group) {
        if (changed[group]) {
            groups[group].remembered = now[group];
            sink_.rows(groups[group].header);
        }
    }
    writeDetail(false);
}

void Loop::updateVariables(bool resets) {
    for (ReportVariable& variable : layout_.variables) {
        const std::optional<Value> addend = addendOf(variable);
        if (!addend) {
            variable.value = variable.expression.evaluate();
            continue;
        }
        if (const Expression* reset = resets ? resetOf(variable) : nullptr) {
            const Value value = reset->evaluate();
            if (!(value == variable.resetValue)) {
                // The tag is evaluated at each restart, on the row that causes it. A tag of 10 and
                // an addend of 4 give 14.
                const Value start = variable.tag.isEmpty() ? Value(Decimal()) : variable.tag.evaluate();
                variable.value = plus(start, *addend);
                variable.resetValue = value;
                continue;
            }
        }
        variable.value = plus(variable.value, *addend);
    }
}

void Loop::writeDetail(bool first) {
    const BandTemplate& detail = layout_.detail;
    if (detail.rows.empty())
        return;
    // The totals have been updated by now, so a row whose detail is left out still counts in them.
    if (!first && rules_.detailNeedsFirstLine && layout_.fill(detail.rows.front(), dialect_).isEmpty())
        return;
    sink_.rows(detail);
}

/// The rows that the walk will visit, counted from where the alias stands, which it is put back to.
int rowsInScope(const QString& alias, const Expression& condition, const Expression& whileHolds) {
    const RelatedPlace start(alias);
    int count = 0;
    for (bool more = !workAreas::get(alias).atEnd(); more; more = workAreas::skipRelated(alias)) {
        if (!whileHolds.holds())
            break;
        if (condition.holds())
            ++count;
    }
    start.restore();
    return count;
}

} // namespace

std::vector<Variable> pageVariables() {
    return {{"_PAGENO", Value(Decimal(1))}, {"_PAGETOTAL", Value(Decimal(1))}};
}

void requireData(const QString& layout) {
    if (workAreas::selected().isEmpty())
        throw LayoutError(layout, {}, "Pro sestavu není vybrána žádná tabulka.");
}

void standOnARow() {
    Cursor& rows = workAreas::get(workAreas::selected());
    if (rows.atEnd() || rows.atBeginning())
        rows.top();
}

std::optional<RelatedPlace> recordLoop(Compiled& layout, const Dialect& dialect, const DataScope& scope,
                                       Sink& sink, const LoopRules& rules) {
    const QString alias = workAreas::selected();
    Cursor& rows = workAreas::get(alias);
    if (!scope.fromCurrent)
        rows.top();
    const Expression condition(scope.condition, layout.name), whileHolds(scope.whileHolds, layout.name);
    // Counting walks the scope a second time, so it is done only when someone listens. It starts
    // from where the alias stands and must follow the move to the top.
    const int total = rules.progress ? rowsInScope(alias, condition, whileHolds) : 0;

    Loop loop(layout, dialect, sink, rules, alias);
    std::optional<RelatedPlace> previous;
    int done = 0;
    for (bool more = !rows.atEnd(); more; more = workAreas::skipRelated(alias)) {
        // This condition ends the walk at the first row that fails it, while the one below merely
        // passes over a row.
        if (!whileHolds.holds())
            break;
        if (!condition.holds())
            continue;
        if (previous)
            loop.laterRow(*previous);
        else
            loop.firstRow();
        // Set after the row is handled, so laterRow gets the last row that met the condition, not
        // simply the one before in the table.
        previous.emplace(alias);
        if (++done % 10 == 0 && rules.progress)
            rules.progress(done, total);
    }
    if (previous && !layout.groups.empty())
        onLastRow(previous, [&] { sink.closingFooters(); });
    return previous;
}

void onLastRow(const std::optional<RelatedPlace>& last, const std::function<void()>& work) {
    if (!last) {
        work();
        return;
    }
    // The end of the walk has to be noted before the alias moves, or there would be nothing to put
    // back.
    const RelatedPlace end(workAreas::selected());
    last->restore();
    work();
    end.restore();
}

// The comma makes requireData run before the layout is compiled. The variables are lent from
// compiled, so compiled has to stay declared before variables_.
Run::Run(const Layout& layout, const QString& path, bool variablesAtTag)
    : compiled((requireData(layout.name), layout)), variables_(lentOf(compiled)) {
    try {
        writeBytes(path, {});
    } catch (const Error&) {
        throw OutputNotCreated(path);
    }
    compiled.startVariables(variablesAtTag);
}

std::vector<Variable> Run::lentOf(Compiled& compiled) {
    std::vector<Variable> lent = pageVariables();
    for (ReportVariable& variable : compiled.variables)
        lent.push_back(Variable::boundTo(variable.name, variable.value));
    return lent;
}

} // namespace tavelorn::report::banded
