// Moving a folder's store between an SQLite file and a server, so that the folder never lacks a whole store:
// the copy is made beside it and compared, and the folder points to it only then.

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/pointer.h"
#include "platform/storage/postgres/postgres_store.h"
#include "platform/storage/store_support.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

using Reason = StorageError::Reason;

// `what` is put into a Czech sentence for the user. The sentence holds because the comparison runs
// before anything in the folder is replaced.
StorageError differenceError(const QString& folder, const QString& what) {
    return {Reason::Other,
            QString("Kopie databáze ve složce %1 se liší od původní (%2), proto zůstává data na "
                    "původním místě.")
                .arg(folder, what)};
}

// The sizes are compared first, as the loop indexes both records. compare() has matched the
// definitions by then, so a field has the same type on both sides. Texts are compared by what
// text() gives, not by Value's own operator.
bool areSame(const StoredRow& a, const StoredRow& b) {
    if (a.number != b.number || a.deleted != b.deleted ||
        a.record.structure().size() != b.record.structure().size())
        return false;
    for (int field = 0; field < a.record.structure().size(); ++field) {
        const Value& first = a.record.at(field);
        const Value& second = b.record.at(field);
        if (first.is(ValueType::Text) ? first.text() != second.text() : first != second)
            return false;
    }
    return true;
}

/// Every table, definition, row and the comment, read in one snapshot of each.
void compare(Store& original, Store& copy, const QString& folder) {
    original.withSnapshot([&] {
        copy.withSnapshot([&] {
            if (original.tableNames() != copy.tableNames())
                throw differenceError(folder, "tabulky");
            if (original.comment() != copy.comment())
                throw differenceError(folder, "poznámka");
            for (const QString& table : original.tableNames()) {
                // The lists of names were found equal above, so both shapes exist and need no
                // check for null.
                if (original.shape(table)->definition() != copy.shape(table)->definition())
                    throw differenceError(folder, "struktura tabulky " + table);
                std::vector<StoredRow> copied;
                RecordNumber checked = 0;
                forEachRow([&](const RowRequest& request) { return original.read(table, request); },
                           [&](const StoredRow& row) {
                               // The copy is read in step with the original, 500 rows at a time.
                               // The first row fetches what follows number 0, say 1 to 500; at row
                               // 501 `checked` is 500, the last number held, and the next batch is
                               // fetched. If the copy has run out, the batch is empty and the
                               // search below fails.
                               if (copied.empty() || checked >= copied.back().number) {
                                   copied = copy.read(table, {.after = RowPosition{.number = checked},
                                                              .limit = 500,
                                                              .withDeleted = true});
                               }
                               const auto match = std::ranges::find(copied, row.number, &StoredRow::number);
                               if (match == copied.end() || !areSame(row, *match))
                                   throw differenceError(
                                       folder,
                                       QString("záznam číslo %1 tabulky %2").arg(row.number).arg(table));
                               checked = row.number;
                           });
                // The walk above goes by the original's rows, so rows that the copy has after the
                // last of them show only here.
                if (original.rowCount(table) != copy.rowCount(table))
                    throw differenceError(folder, "počet záznamů tabulky " + table);
            }
        });
    });
}

/// As copyStore() does, in fewer round trips when the copy is on a server.
void copyWhole(Store& original, Store& copy) {
    // appendCopies() belongs to the server's store alone; a copy of any other kind takes the
    // general way.
    auto* const server = dynamic_cast<postgres::PostgresStore*>(&copy);
    if (!server)
        return copyStore(original, copy);
    inTransaction(copy, [&] {
        original.withSnapshot([&] {
            for (const QString& table : original.tableNames()) {
                copy.create(original.shape(table)->definition());
                std::vector<StoredRow> rows;
                const auto flush = [&] {
                    server->appendCopies(table, rows);
                    rows.clear();
                };
                forEachRow([&](const RowRequest& request) { return original.read(table, request); },
                           [&](const StoredRow& row) {
                               rows.push_back(row);
                               if (rows.size() >= 500)
                                   flush();
                           });
                // Sends the remainder: 1200 rows go as 500, 500 and 200. For an empty table, or an
                // exact multiple of 500, it passes an empty list, which appendCopies() has to
                // accept.
                flush();
            }
            copy.setComment(original.comment());
        });
    });
}

} // namespace

void moveStore(const QString& folder, const QString& server) {
    const std::optional<QString> name = storeNameIn(folder);
    if (!name)
        throw storeError(Reason::Missing, folder);
    const QString aside = asFolder(folder) + "~MOVING";
    const auto removeAside = [&] {
        // The store goes before the folder, because the folder may hold the only pointer to a
        // schema on the server.
        if (storeNameIn(aside))
            removeStore(aside);
        removeFolder(aside);
    };
    // Clears what an interrupted move may have left, since a store cannot be made in a folder that
    // already holds one.
    removeAside();
    // Declared before `original`, so it runs after that store is closed, on success as on failure.
    // Errors end here because the guard runs from a destructor, where an exception would end the
    // program.
    const auto cleanUp = qScopeGuard([&] {
        try {
            removeAside();
        } catch (const Error&) {
        }
    });

    // Held to the end, so that nobody writes to the original after it has been copied.
    const std::unique_ptr<Store> original = openStore(folder);
    if (!original->tryLockStore())
        throw storeInUseError(*name);
    {
        // The block ends the copy's life, so that it is closed before its files are renamed.
        const std::unique_ptr<Store> copy =
            server.isEmpty() ? createFileStore(aside, *name) : createServerStore(aside, server, *name);
        copyWhole(*original, *copy);
        compare(*original, *copy, folder);
    }

    // A file of SQLite wins over a pointer, so that at each step the folder holds one whole store.
    const std::optional<QString> pointer = postgres::pointerIn(folder);
    // Towards a server this brings in the pointer, which stays without effect until the SQLite
    // files are removed below. On the way back it brings in the SQLite file, which takes over from
    // the pointer at once.
    for (const QString& file : listFiles(aside, *name + ".*"))
        renamePath(asFolder(aside) + file, asFolder(folder) + file);
    // On the way back removeStore() would find the new SQLite file, so the schema is removed
    // through the pointer read earlier. An empty `server` therefore requires a folder with a
    // pointer, which moveStores() makes sure of.
    if (server.isEmpty())
        postgres::removePointed(pointer.value());
    else
        removeStore(folder); // its SQLite files, after which the pointer is found
}

int moveStores(const QString& folder, const QString& server) {
    int moved = 0;
    // A folder with both a pointer and a .DBC file counts as not on a server, as the file wins.
    // The test below moves a store when both flags agree: on a server with `server` empty, or in a
    // file with `server` given.
    const bool isOnServer = postgres::pointerIn(folder) && listFiles(folder, "*.DBC").isEmpty();
    if (storeNameIn(folder) && isOnServer == server.isEmpty()) {
        moveStore(folder, server);
        ++moved;
    }
    // An error in one folder ends the whole walk, but stores moved before it stay moved, and
    // another run passes over them.
    for (const QString& below : listFolders(folder))
        moved += moveStores(asFolder(folder) + below, server);
    return moved;
}

} // namespace tavelorn
