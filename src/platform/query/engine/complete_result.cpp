/*
 * Runs a whole plan and stores its result in a scratch table. completeResult has a Collector read
 * the first source by the chosen access, join the others and make one ResultRow for each
 * combination, or for each group, that passes the having condition; duplicates are merged as rows
 * are added. The rows are put in order before they are cut to the wanted count. The columns'
 * fields are fitted to the values found, so the table is made once the rows are known.
 */
#include "platform/query/engine/access.h"
#include "platform/query/engine/group.h"
#include "platform/query/engine/joins.h"
#include "platform/query/engine/result_field.h"
#include "platform/query/engine/results.h"
#include "platform/tables/database.h"

namespace tavelorn::query {
namespace {

using Values = QList<Value>;

struct ValuesOrder {
    bool operator()(const Values& a, const Values& b) const {
        return std::ranges::lexicographical_compare(
            a, b, [](const Value& x, const Value& y) { return compare(x, y) < 0; });
    }
};

struct ResultRow {
    Values values;
    Values sortKeys;
    /// What decides a tie: the record number in the first source, when that was read by a tag, and the order
    /// in which the rows were made.
    std::pair<RecordNumber, int> place;
};

/// Gathers the rows of a result and puts them in order.
class Collector {
public:
    explicit Collector(const Plan& plan)
        : plan_(plan), access_(chooseAccess(plan, 0, plan.top ? Aim::FirstRows : Aim::AllRows)) {}

    std::vector<ResultRow> collect() {
        if (plan_.isGrouped())
            addGroups();
        else
            forEachCombination(
                [this](const Combination& rows) { add(rows, access_.tag.isEmpty() ? 0 : rows[0].number); });
        putInOrder();
        if (plan_.top && *plan_.top < std::ssize(rows_))
            rows_.resize(*plan_.top);
        return std::move(rows_);
    }

private:
    void forEachCombination(const Joins::Visit& visit) {
        Joins joins(plan_);
        scan(plan_, 0, access_, [&](StoredRow& row) {
            joins.forEach(std::move(row), visit);
            return !hasEnough();
        });
    }

    /// A row that ties with the last wanted one may still come before it.
    bool hasEnough() const {
        // It takes a row beyond the wanted ones to see that the ties are over. With a top of 3 and
        // sort keys 1, 2, 5, 5, 6 the second 5 may still win by its record number, and reading
        // stops at 6. In stored order no later row can win a tie, and a top of 0 must not reach
        // the index -1 below.
        if (!plan_.top || !access_.givesOrder || std::ssize(rows_) <= *plan_.top)
            return false;
        return *plan_.top == 0 || access_.tag.isEmpty() ||
               compareKeys(rows_[*plan_.top - 1], rows_.back()) != 0;
    }

    void addGroups() {
        std::map<Values, Group, ValuesOrder> groups;
        forEachCombination([&](const Combination& rows) {
            Values key;
            for (const Expression& each : plan_.groupBy)
                key << each.valueIn(rows);
            // A new group takes these rows as its sample; they are added in either case, so the
            // first row counts too.
            groups.try_emplace(std::move(key), plan_, rows).first->second.add(rows);
        });
        // Without a group by, totals are due even over no rows. If the one group exists already,
        // this changes nothing.
        if (plan_.groupBy.empty())
            groups.try_emplace({}, plan_, Combination(plan_.sources));
        // The map runs in key order and the number is 0, so groups that tie in the order stay
        // sorted by key.
        for (const auto& [key, group] : groups)
            add(group.totals(), 0);
    }

    void add(const Combination& rows, RecordNumber number) {
        if (!plan_.having.isEmpty() && !plan_.having.holds(rows))
            return;
        ResultRow row{.place = {number, made_++}};
        row.values.reserve(std::ssize(plan_.columns));
        for (const Plan::Column& column : plan_.columns)
            row.values << column.value.valueIn(rows);
        for (const Plan::Term& term : plan_.orderBy)
            row.sortKeys << term.value.valueIn(rows);

        // Equal rows can differ in their sort keys, as these need not be among the columns, so the
        // one that sorts first is kept. The stored position is where push_back puts the row, and
        // it holds because rows_ is not rearranged before putInOrder.
        if (plan_.distinct) {
            const auto [known, isNew] = distinct_.try_emplace(row.values, rows_.size());
            if (!isNew && comesBefore(row, rows_[known->second]))
                rows_[known->second] = row;
            if (!isNew)
                return;
        }
        rows_.push_back(std::move(row));
    }

    int compareKeys(const ResultRow& a, const ResultRow& b) const {
        for (qsizetype i = 0; i < a.sortKeys.size(); ++i) {
            if (const int order = compare(a.sortKeys[i], b.sortKeys[i]))
                return plan_.orderBy[i].descending ? -order : order;
        }
        return 0;
    }

    bool comesBefore(const ResultRow& a, const ResultRow& b) const {
        const int order = compareKeys(a, b);
        // No two places are equal, as made_ grows with each row, so the outcome is settled though
        // the sort is not stable. A descending term does not turn ties around.
        return order != 0 ? order < 0 : a.place < b.place;
    }

    /// Where a tag gave the order, only the rows that tie are left to arrange.
    void putInOrder() {
        if (!access_.givesOrder) {
            std::ranges::sort(rows_, [this](const auto& a, const auto& b) { return comesBefore(a, b); });
            return;
        }
        // Rows with equal keys stand together here. A tag may have ordered them by its further
        // pieces, so each run is sorted by record number.
        for (auto tie = rows_.begin(); tie != rows_.end();) {
            const auto end =
                std::find_if(tie, rows_.end(), [&](const auto& row) { return compareKeys(*tie, row) != 0; });
            std::ranges::sort(tie, end, {}, &ResultRow::place);
            tie = end;
        }
    }

    const Plan& plan_;
    const Access access_;
    std::vector<ResultRow> rows_;
    std::map<Values, std::size_t, ValuesOrder> distinct_; // positions in rows_
    int made_ = 0;
};

/// Runs `reads` on one state of each source's store, so that another process's commit shows whole or not at
/// all.
void withSnapshots(const Sources& sources, int from, const std::function<void()>& reads) {
    // Each level opens the snapshot of one source and runs the rest inside it, so the reads happen
    // with all of them open. A table without a database is passed over.
    if (from == sources.size())
        return reads();
    const auto further = [&] { withSnapshots(sources, from + 1, reads); };
    if (Database* database = sources[from].table->database())
        database->store().withSnapshot(further);
    else
        further();
}

std::vector<FieldDefinition> fieldsFor(const Plan& plan, const std::vector<ResultRow>& rows) {
    std::vector<FieldDefinition> fields;
    for (const Plan::Column& column : plan.columns) {
        ResultField field(plan, column);
        // The number of fields made so far is the index of the current column.
        for (const ResultRow& row : rows)
            field.admit(row.values[std::ssize(fields)]);
        fields.push_back(field.fitting());
    }
    return fields;
}

} // namespace

Cursor completeResult(Plan plan) {
    std::vector<ResultRow> rows;
    const auto collect = [&] { rows = Collector(plan).collect(); };
    bool mayWrite = false; // which it cannot do inside a snapshot
    plan.forEachFormula([&](const Formula& formula) { mayWrite |= callsOut(formula); });
    if (mayWrite)
        collect();
    else
        withSnapshots(plan.sources, 0, collect);

    Cursor result = makeScratchTable(fieldsFor(plan, rows));
    const SharedStructure structure = result.shape()->structure();
    for (ResultRow& row : rows) {
        Record record(structure, std::move(row.values));
        for (int i = 0; i < structure->size(); ++i) {
            if (!plan.columns[i].value.field)
                record.setAt(i, Value(record.at(i))); // fits it to its field
        }
        result.insert(record);
    }
    result.top();
    return result;
}

} // namespace tavelorn::query
