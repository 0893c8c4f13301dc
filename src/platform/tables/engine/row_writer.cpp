#include "platform/tables/engine/row_writer.h"

#include "platform/tables/engine/private_index.h"
#include "platform/tables/engine/read_cache.h"
#include "platform/tables/table.h"

namespace tavelorn {
namespace {

constexpr int deepestNesting = 64;

RowWriter* innermost = nullptr;

/// Whoever edits a record may have assigned one of another structure to it.
void conform(Record& edited, const Record& before) {
    if (edited.sharedStructure() != before.sharedStructure())
        edited = Record(before).copyFrom(edited);
}

} // namespace

Database& databaseOf(Table& table) {
    if (Database* database = table.database())
        return *database;
    throw Error("Tento výsledek dotazu lze jen číst.");
}

RowWriter::RowWriter(Table& table, const WriteFlags& flags)
    : table_(table), flags_(flags), database_(databaseOf(table)), transaction_(database_),
      shape_(table.shape()), outer_(innermost), depth_(outer_ ? outer_->depth_ + 1 : 1) {
    if (depth_ > deepestNesting)
        throw Error(QString("Pravidla databáze se při zápisu do tabulky %1 zacyklila.").arg(shape_->name()));
    const bool ruled = database_.isShared() && !shape_->definition().free;
    bound_ = ruled ? BoundRules::of(shape_->name()) : BoundRules::none();
    innermost = this;
}

RowWriter::~RowWriter() {
    innermost = outer_;
}

bool RowWriter::isWriting() {
    return innermost != nullptr;
}

RowAsOf RowWriter::insert(const std::function<void(Record&)>& fill) {
    StoredRow row{.record = shape_->newRecord()};
    fill(row.record);
    keepPromisedNumber();

    bool placeIsHeld = false;
    if (std::ranges::any_of(bound_->rules, [](const Rule& rule) { return bool(rule.before); })) {
        // Counted first: on a server the count may be the read that a transaction's begin goes with.
        promised_ = row.number = table_.rowCount() + 1;
        const std::uint64_t version = table_.version();
        runRules(&Rule::before, nullptr, row);
        promised_ = 0;
        placeIsHeld = table_.version() != version && table_.rowCount() >= row.number;
    }
    if (placeIsHeld)
        update(fetch(row.number), row);
    else
        append(row);
    return finish(nullptr, std::move(row));
}

RowAsOf RowWriter::change(RecordNumber number, const std::function<void(StoredRow&)>& edit,
                          const RowAsOf* known) {
    StoredRow stored = current(number, known);
    std::uint64_t version = table_.version();
    StoredRow changed = stored;
    // The edit and the rules may themselves write to this row, through other cursors.
    const auto takeInOtherWrites = [&] {
        if (std::exchange(version, table_.version()) == table_.version())
            return;
        const Changes changes = changed.record.changesSince(stored.record);
        const bool marks = changed.deleted != stored.deleted;
        stored = fetch(number);
        changed.record = Record(stored.record).set(changes);
        if (!marks)
            changed.deleted = stored.deleted;
    };

    edit(changed);
    conform(changed.record, stored.record);
    takeInOtherWrites();
    runRules(&Rule::before, &stored, changed);
    takeInOtherWrites();
    update(stored, changed);
    return finish(&stored, std::move(changed));
}

RowWrite RowWriter::describe(const StoredRow* old, StoredRow& row) const {
    const bool staysDeleted = old && old->deleted && row.deleted;
    return {.database = database_,
            .table = shape_->name(),
            .old = old && (!old->deleted || staysDeleted) ? &old->record : nullptr,
            .row = row.deleted ? nullptr : &row.record,
            .number = row.number,
            .flags = flags_};
}

void RowWriter::runRules(Stage stage, const StoredRow* old, StoredRow& row) {
    if (old && old->deleted && row.deleted)
        return;
    for (const Rule& rule : bound_->rules) {
        if (rule.*stage) {
            const Record before = row.record;
            (rule.*stage)(describe(old, row));
            conform(row.record, before);
        }
    }
}

/// When a `before` rule of an insert makes this insert into the same table, the outer row has been promised
/// the next number. A deleted blank row, which breaks no unique tag, holds that number until it is stored.
void RowWriter::keepPromisedNumber() {
    for (const RowWriter* writer = outer_; writer; writer = writer->outer_) {
        const bool sameTable = &writer->database_ == &database_ && writer->shape_->name() == shape_->name();
        if (sameTable && writer->promised_ && table_.rowCount() < writer->promised_) {
            StoredRow holder{.deleted = true, .record = Record(shape_->structure())};
            append(holder);
        }
    }
}

StoredRow RowWriter::fetch(RecordNumber number) {
    if (std::optional<StoredRow> row = table_.fetch(number))
        return std::move(*row);
    throw StorageError(StorageError::Reason::NoRow,
                       QString("Věta %1 tabulky %2 už neexistuje.").arg(number).arg(shape_->name()));
}

/// The transaction has begun, and with it the store has noticed the commits of others: while the version is
/// the one that the row was read at, nobody has written the table since, and reading the row again, which for
/// a wide row costs more than the write itself, would give the same.
StoredRow RowWriter::current(RecordNumber number, const RowAsOf* known) {
    if (known && known->asRead && known->row.number == number && known->version == table_.version() &&
        known->row.record.sharedStructure() == shape_->structure())
        return known->row;
    return fetch(number);
}

void RowWriter::append(StoredRow& row) {
    const std::uint64_t version = table_.version();
    row.number = database_.store().append(shape_->name(), row.record, row.deleted);
    PrivateIndex::noteWrite(database_, shape_->name(), row.number, version);
}

void RowWriter::update(const StoredRow& stored, const StoredRow& changed) {
    const std::uint64_t version = table_.version();
    database_.store().update(shape_->name(), stored, changed);
    PrivateIndex::noteWrite(database_, shape_->name(), stored.number, version);
    if (ReadCache* cache = database_.readCacheOf(shape_->name()))
        cache->noteUpdate(database_.store(), shape_->definition(), stored, changed, version);
}

RowAsOf RowWriter::finish(const StoredRow* old, StoredRow row) {
    RowAsOf written{row, table_.version(), false};
    runRules(&Rule::after, old, row);
    if (table_.version() != written.version)
        written = {fetch(row.number), table_.version()};
    if (bound_->afterWrite) {
        row = written.row;
        bound_->afterWrite(describe(old, row));
    }
    transaction_.commit();
    return written;
}

} // namespace tavelorn
