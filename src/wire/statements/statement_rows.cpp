/*
 * Finds, browses and writes statement rows in one of two tables chosen by the page number. Readers
 * open the table through openStatements() and answer nothing when it does not exist; those that go
 * by plant let found() reject a row the index search landed on by chance. Writing goes through
 * writeStatement(), which throws, or storeStatement(), which tells the user instead.
 */
#include "wire/statements/statement_rows.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "documents/framework/document_save.h"
#include "handles/vykazy.h"
#include "handles/zihani.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

/// The two tables share the fields that these readers use.
const QString byPlant = "provoz";

// An index search can stop on a neighbouring plant's row, so the plant is compared again.
std::optional<Record> found(Cursor& rows, const QString& provoz) {
    if (rows.atEnd())
        return std::nullopt;
    const Record& row = rows.record();
    if (row.value("PROVOZ").text() != provoz.trimmed() || row.value("ID").as<Decimal>().isZero())
        return std::nullopt;
    return row;
}

} // namespace

TableStem statementTable(int page) {
    return page == 2 ? zihani::table : vykazy::table;
}

std::optional<Cursor> openStatements(int page) {
    const Unit unit = Unit::current();
    if (!unit.firm().has(unit.tableName(statementTable(page))))
        return std::nullopt;
    return unit.open(statementTable(page), byPlant);
}

std::optional<Record> statementById(int page, int id) {
    std::optional<Cursor> rows = openStatements(page);
    if (!rows || id <= 0 || !rows->goTo(id))
        return std::nullopt;
    // The record number alone is not enough: the ID in the row must match it as well.
    if (rows->isDeleted() || rows->record().value("ID").as<Decimal>() != Decimal(id))
        return std::nullopt;
    return rows->record();
}

std::optional<Record> lastStatement(int page, const QString& provoz) {
    std::optional<Cursor> rows = openStatements(page);
    if (!rows || !rows->seekLast(provoz))
        return std::nullopt;
    return found(*rows, provoz);
}

// Forward from 7 it seeks 8 or the nearest key after it. Backward it seeks 7 and steps one row
// back.
std::optional<Record> nearStatement(int page, const QString& provoz, int id, int direction) {
    std::optional<Cursor> rows = openStatements(page);
    if (!rows)
        return std::nullopt;
    if (direction > 0) {
        rows->seekNearest(provoz, Decimal(id + 1));
        return found(*rows, provoz);
    }
    rows->seekNearest(provoz, Decimal(id));
    // With nothing at or after the key, the last row of the index is already the one before it.
    if (rows->atEnd() ? !rows->bottom() : !rows->previous())
        return std::nullopt;
    return found(*rows, provoz);
}

// If the row with `id` is gone, a new one is appended and the answer differs from `id`, so callers
// must keep the answer.
int writeStatement(int page, int id, const Changes& fields) {
    const Unit unit = Unit::current();
    // The row and its ID are written together.
    GuardedTransaction transaction(unit.firm());
    Cursor rows = unit.open(statementTable(page));
    const bool rewrites = id > 0 && rows.goTo(id) && !rows.isDeleted();
    if (rewrites)
        rows.update(fields);
    else
        rows.insert(fields);
    // The record number is known just after the insert, hence the second update: a row appended as
    // record 12 gets ID 12.
    const int key = int(rows.recordNumber());
    rows.update({Change::named("ID", Decimal(key))});
    transaction.commit();
    return key;
}

bool storeStatement(int page, int id, const Changes& fields) {
    try {
        writeStatement(page, id, fields);
        // Reached when nothing was thrown. Exceptions other than StorageError are not caught here
        // and pass to the caller.
        return true;
    } catch (const StorageError& failure) {
        reportUnwritten(failure, "Uložení výkazu", Unit::current());
        return false;
    }
}

} // namespace tavelorn
