#pragma once

#include "core/access/rights.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/write_context.h"

namespace tavelorn {

// Writing a working copy back into its table, row by row, each in a transaction of its own. A row that cannot
// be written never stops the others, and never looks saved.

/// A row that did not reach its table.
struct RowFailure {
    enum Kind {
        Failed,  ///< the write failed or the rules refused it
        Skipped, ///< it was not tried, because its accounts are not in order
    };

    Kind kind = Failed;
    QString key;    ///< as the working copy has it
    QString what;   ///< "Nepodařilo se přidat 01 A1"
    QString reason; ///< for the user
    /// The store could not write it, where the rules did not refuse it: nothing that belongs with the row may
    /// stay stored without it.
    bool byTheStore = false;
};

struct SaveResult {
    std::vector<RowFailure> failures;
    /// The keys that new rows were stored under, by their keys in the working copy.
    std::map<QString, QString> newKeys;
    /// The delivery notes that the save of a document has made.
    std::vector<DocumentNumber> deliveryNotes;
    /// Nothing of the save was written: a line that was to move at once could not
    /// (SaveOptions::deliversWhole), which its failures name with what is short, or the store failed the
    /// whole.
    bool refusedWhole = false;

    bool ok() const { return failures.empty(); }
    /// The first row that the store could not write, if any did.
    const RowFailure* lostByTheStore() const;
};

/// Writes back the rows of `copy` that have ZMENA, whatever its filter hides: the child rows of a code list.
/// A row whose `key` the table lacks is new, so a new row is best left with NRREC 0. The user is told of
/// failures, and the copy stays as it is.
SaveResult SaveDoc(const Cursor& copy, const Cursor& table, const QString& key = "NRREC",
                   const WriteContext& context = {});

// The steps, which the save of a document shares.

/// A row of a working copy that is to be written.
struct ChangedRow {
    enum Kind { New, Changed, Cancelled };

    Kind kind = New;
    QString key;
    RecordNumber inCopy = 0;
    RecordNumber inTable = 0; ///< 0 for a new row

    /// "přidat", "opravit" or "zrušit"
    QString verb() const;
};

/// In the copy's order, without those added and cancelled in one edit. All are matched before any is written,
/// since a key given to one new row may equal the provisional key of the next.
std::vector<ChangedRow> changedRows(const Cursor& copy, const Cursor& table, const QString& key);
/// The same in two steps, for a save that looks its rows up in its own transaction: the rows that have ZMENA,
/// each New or, where the copy cancels it, Cancelled, not yet looked for in the table...
std::vector<ChangedRow> unmatchedRows(const Cursor& copy, const QString& key);
/// ...and then looked for there by `key`, all on one state of the table (in a transaction, or else in a
/// snapshot), before any of them is written. A cancelled row that the table lacks goes.
void matchStored(std::vector<ChangedRow>& rows, const Cursor& copy, const Cursor& table, const QString& key);

/// Makes a working row fit to be stored: stamps it as new or as changed, and clears ZMENA.
void stampForWriting(Record& row, bool isNew);

/// "Nepodařilo se <verb> <location> <code>", as far as the row has them.
QString failureLine(const QString& verb, const Record& row);

/// Runs `write` in a guarded transaction on the table's database. When it throws, nothing of it stays:
/// `failure` joins the result with the reason, and whether the store failed it, and the answer is false.
bool writeGuarded(const Cursor& table, RowFailure failure, SaveResult& result,
                  const std::function<void()>& write, OnDisk onDisk = OnDisk::AtCommit);

/// Logs the failures to the firm's SYCHYB.TXT, and shows them, as soon as no transaction is open, to a user
/// who has the right ZOBRERR of the stock unit `stock` (placeOf(unit, "SK"); the session's current one when
/// left out). A user without it learns of them from the log, and of a document's from its error list.
void reportFailures(Database& firm, const SaveResult& result, const RightPlace& stock = {.module = "SK"});

} // namespace tavelorn
