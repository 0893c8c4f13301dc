/*
 * Applies one edit to many rows of a table, with the table's rules, inside a single transaction.
 * Both writeRows() overloads begin the transaction, pick the rules and then choose a path: the
 * rows are stored together with set rules run around them, or each row goes through a RowWriter of
 * its own. On the first path editedRows() feeds writeSet(), which also commits; on the second the
 * overload commits after the last row.
 */
#include "platform/tables/engine/set_writer.h"

#include "platform/tables/engine/private_index.h"
#include "platform/tables/engine/row_writer.h"
#include "platform/tables/table.h"

namespace tavelorn {
namespace {

// True for an empty list too, so a table whose rules are not bound is written as a set.
bool takesSets(const BoundRules& bound) {
    return std::ranges::all_of(bound.rules, [](const Rule& rule) { return rule.takesSets(); });
}

std::vector<Record> writeOneByOne(Table& table, std::span<const RecordNumber> numbers, const RowEdit& edit,
                                  const WriteFlags& flags) {
    std::vector<Record> changed;
    for (const RecordNumber number : numbers) {
        // Read inside the loop and not beforehand, since the rules of an earlier row may have
        // changed or deleted this one.
        std::optional<StoredRow> stored = table.fetch(number);
        if (!stored || stored->deleted)
            continue;
        // The edit is tried on a copy first, because change() stores the row and runs its rules
        // whatever the edit does.
        Record tried = stored->record;
        if (!edit(tried))
            continue;
        RowWriter(table, flags).change(number, [&](StoredRow& row) { edit(row.record); });
        changed.push_back(std::move(stored->record));
    }
    return changed;
}

void runSetRules(const BoundRules& bound, std::function<void(const SetWrite&)> Rule::*stage,
                 const SetWrite& set) {
    for (const Rule& rule : bound.rules) {
        if (rule.*stage)
            (rule.*stage)(set);
    }
}

/// The rows of the set that `edit` changes, as they were and as they become.
std::vector<RowUpdate> editedRows(std::span<const StoredRow> rows, const RowEdit& edit) {
    std::vector<RowUpdate> updates;
    updates.reserve(rows.size());
    for (const StoredRow& stored : rows) {
        if (stored.deleted)
            continue;
        // A copy, so that the update carries both states: the rules are shown the old record, and
        // the caller gets it back.
        StoredRow row = stored;
        if (!edit(row.record))
            continue;
        updates.push_back({stored, std::move(row)});
    }
    return updates;
}

std::vector<Record> writeSet(Table& table, Transaction& transaction, const BoundRules& bound,
                             std::vector<RowUpdate> updates, const WriteFlags& flags) {
    Database& database = databaseOf(table);
    const SharedShape shape = table.shape();
    std::vector<RowWrite> writes;
    writes.reserve(updates.size());
    // These point into `updates`, so what a rule changes through `row` is what updateRows()
    // stores. `updates` must not be resized until the last rule has run.
    for (RowUpdate& each : updates)
        writes.push_back({.database = database,
                          .table = shape->name(),
                          .old = &each.stored.record,
                          .row = &each.changed.record,
                          .number = each.stored.number,
                          .flags = flags});
    const SetWrite set{.database = database, .table = shape->name(), .rows = writes};

    runSetRules(bound, &Rule::beforeSet, set);
    // Taken after the `beforeSet` rules, which may write to this table themselves, so that it is
    // the version just before the set is stored.
    const std::uint64_t version = table.version();
    database.store().updateRows(shape->name(), updates);
    for (const RowUpdate& each : updates)
        PrivateIndex::noteWrite(database, shape->name(), each.stored.number, version);
    runSetRules(bound, &Rule::afterSet, set);
    // Still called row by row, after the `afterSet` rules and before the commit, so an exception
    // here leaves the transaction uncommitted.
    if (bound.afterWrite) {
        for (const RowWrite& write : writes)
            bound.afterWrite(write);
    }
    transaction.commit();

    // The old records are moved out only now, as `writes` points at them while rules run.
    std::vector<Record> changed;
    changed.reserve(updates.size());
    for (RowUpdate& each : updates)
        changed.push_back(std::move(each.stored.record));
    return changed;
}

// The same choice as in RowWriter's constructor, so both paths go by the same rules.
std::shared_ptr<const BoundRules> rulesOf(Table& table) {
    const SharedShape shape = table.shape();
    const bool ruled = databaseOf(table).isShared() && !shape->definition().free;
    return ruled ? BoundRules::of(shape->name()) : BoundRules::none();
}

/// Inside another write its rules may be writing these very rows, which only a row's own write follows.
bool writesAsOneSet(const BoundRules& bound) {
    return takesSets(bound) && !RowWriter::isWriting();
}

} // namespace

std::vector<Record> writeRows(Table& table, std::span<const RecordNumber> numbers, const RowEdit& edit,
                              const WriteFlags& flags) {
    // Begun before the rows are read, as with it the store notices the commits of others.
    Transaction transaction(databaseOf(table));
    const std::shared_ptr<const BoundRules> bound = rulesOf(table);
    if (!writesAsOneSet(*bound)) {
        std::vector<Record> changed = writeOneByOne(table, numbers, edit, flags);
        transaction.commit();
        return changed;
    }
    std::vector<StoredRow> stored;
    stored.reserve(numbers.size());
    for (const RecordNumber number : numbers) {
        // A number without a row is passed over, not an error.
        if (std::optional<StoredRow> row = table.fetch(number))
            stored.push_back(std::move(*row));
    }
    return writeSet(table, transaction, *bound, editedRows(stored, edit), flags);
}

std::vector<Record> writeRows(Table& table, std::span<const StoredRow> asStored, const RowEdit& edit,
                              const WriteFlags& flags) {
    Transaction transaction(databaseOf(table));
    const std::shared_ptr<const BoundRules> bound = rulesOf(table);
    if (!writesAsOneSet(*bound)) {
        // Only the numbers go on: written singly, a row may be changed by the rules of one before
        // it, so each is read again.
        std::vector<RecordNumber> numbers;
        for (const StoredRow& row : asStored)
            numbers.push_back(row.number);
        std::vector<Record> changed = writeOneByOne(table, numbers, edit, flags);
        transaction.commit();
        return changed;
    }
    return writeSet(table, transaction, *bound, editedRows(asStored, edit), flags);
}

} // namespace tavelorn
