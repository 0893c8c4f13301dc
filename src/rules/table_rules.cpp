#include "rules/table_rules.h"

namespace tavelorn {
namespace {

bool isOrdinary(const Books& books, const RowWrite& write) {
    return !books.wrote(write) && !books.context().servisni_stav && !books.context().douctovaniskladu;
}

void runBefore(const TableRules& steps, Books& books, const RowWrite& write) {
    // A recalled row has no old one either, but it has its key.
    if (steps.number && !write.old && write.number > write.database.open(write.table).rowCount())
        steps.number(books, write);
    if (steps.check && isOrdinary(books, write))
        steps.check(books, write);
}

/// The steps after the sums, which each row takes alone.
void runAfterSums(const TableRules& steps, Books& books, const RowWrite& write, const RowChange& change) {
    if (steps.post && books.posts())
        steps.post(books, change);
    if (steps.details && !books.wrote(write))
        steps.details(books, change);
    if (steps.follow && isOrdinary(books, write))
        steps.follow(books, change);
}

void runAfter(const TableRules& steps, Books& books, const RowWrite& write) {
    const RowChange change(write);
    if (!change.old && !change.row)
        return;
    if (steps.sum)
        steps.sum(books, change);
    runAfterSums(steps, books, write, change);
}

void runBeforeSet(const TableRules& steps, Books& books, std::span<const RowWrite> writes) {
    for (const RowWrite& write : writes)
        runBefore(steps, books, write);
}

/// The sums of a set are moved together where the table has a step for it: then the lines that name one row
/// reach it as one sum, rather than one by one.
void runAfterSet(const TableRules& steps, Books& books, std::span<const RowWrite> writes) {
    if (!steps.sumSet) {
        for (const RowWrite& write : writes)
            runAfter(steps, books, write);
        return;
    }
    std::vector<RowChange> changes;
    std::vector<const RowWrite*> changed;
    changes.reserve(writes.size());
    changed.reserve(writes.size());
    for (const RowWrite& write : writes) {
        const RowChange change(write);
        if (change.old || change.row) {
            changes.push_back(change);
            changed.push_back(&write);
        }
    }
    steps.sumSet(books, changes);
    for (std::size_t at = 0; at < changes.size(); ++at)
        runAfterSums(steps, books, *changed[at], changes[at]);
}

/// A row that a rule writes joins the books of the write that caused it; any other opens its own.
auto inBooks(const TableRules& steps, void (*stage)(const TableRules&, Books&, const RowWrite&)) {
    return [steps, stage](const RowWrite& write) {
        if (Books* open = write.context<DerivedWrite>().books)
            return stage(steps, *open, write);
        if (write.context<WriteContext>().replica)
            return;
        Books books(write);
        stage(steps, books, write);
        books.settle();
    };
}

/// The rows of a set share one Books, so that what they move together reaches each sum once, whatever the
/// number of rows: a thousand lines that name one open item move its paid sums by one write.
auto inBooksOfSet(const TableRules& steps,
                  void (*stage)(const TableRules&, Books&, std::span<const RowWrite>)) {
    return [steps, stage](const SetWrite& set) {
        if (set.rows.empty() || set.rows.front().context<WriteContext>().replica)
            return;
        if (Books* open = set.rows.front().context<DerivedWrite>().books)
            return stage(steps, *open, set.rows);
        Books books(set.rows.front());
        stage(steps, books, set.rows);
        books.settle();
    };
}

/// A check refuses one row, and details and follow-ups are writes of their own for each row, which a set
/// leaves to the rows one by one. The other steps only gather into the books.
bool takesSets(const TableRules& steps) {
    return !steps.check && !steps.details && !steps.follow;
}

} // namespace

void bindRules(TableStem table, const TableRules& steps) {
    Rule rule{.before = inBooks(steps, runBefore), .after = inBooks(steps, runAfter)};
    if (takesSets(steps)) {
        rule.beforeSet = inBooksOfSet(steps, runBeforeSet);
        rule.afterSet = inBooksOfSet(steps, runAfterSet);
    }
    rules::bind(table, std::move(rule));
}

} // namespace tavelorn
