#include "platform/tables/engine/set_writer.h"

#include "platform/tables/engine/private_index.h"
#include "platform/tables/engine/row_writer.h"
#include "platform/tables/table.h"

namespace tavelorn {
namespace {

bool takesSets(const BoundRules& bound) {
    return std::ranges::all_of(bound.rules, [](const Rule& rule) { return rule.takesSets(); });
}

std::vector<Record> writeOneByOne(Table& table, std::span<const RecordNumber> numbers, const RowEdit& edit,
                                  const WriteFlags& flags) {
    std::vector<Record> changed;
    for (const RecordNumber number : numbers) {
        std::optional<StoredRow> stored = table.fetch(number);
        if (!stored || stored->deleted)
            continue;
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

} // namespace

std::vector<Record> writeRows(Table& table, std::span<const RecordNumber> numbers, const RowEdit& edit,
                              const WriteFlags& flags) {
    Database& database = databaseOf(table);
    Transaction transaction(database);
    const SharedShape shape = table.shape();
    const bool ruled = database.isShared() && !shape->definition().free;
    const std::shared_ptr<const BoundRules> bound =
        ruled ? BoundRules::of(shape->name()) : BoundRules::none();
    // Inside another write its rules may be writing these very rows, which only a row's own write follows.
    if (!takesSets(*bound) || RowWriter::isWriting()) {
        std::vector<Record> changed = writeOneByOne(table, numbers, edit, flags);
        transaction.commit();
        return changed;
    }

    std::vector<RowUpdate> updates;
    for (const RecordNumber number : numbers) {
        std::optional<StoredRow> stored = table.fetch(number);
        if (!stored || stored->deleted)
            continue;
        StoredRow row = *stored;
        if (!edit(row.record))
            continue;
        updates.push_back({std::move(*stored), std::move(row)});
    }
    std::vector<RowWrite> writes;
    writes.reserve(updates.size());
    for (RowUpdate& each : updates)
        writes.push_back({.database = database,
                          .table = shape->name(),
                          .old = &each.stored.record,
                          .row = &each.changed.record,
                          .number = each.stored.number,
                          .flags = flags});
    const SetWrite set{.database = database, .table = shape->name(), .rows = writes};

    runSetRules(*bound, &Rule::beforeSet, set);
    const std::uint64_t version = table.version();
    database.store().updateRows(shape->name(), updates);
    for (const RowUpdate& each : updates)
        PrivateIndex::noteWrite(database, shape->name(), each.stored.number, version);
    runSetRules(*bound, &Rule::afterSet, set);
    if (bound->afterWrite) {
        for (const RowWrite& write : writes)
            bound->afterWrite(write);
    }
    transaction.commit();

    std::vector<Record> changed;
    changed.reserve(updates.size());
    for (RowUpdate& each : updates)
        changed.push_back(std::move(each.stored.record));
    return changed;
}

} // namespace tavelorn
