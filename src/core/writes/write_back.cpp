#include "core/writes/write_back.h"

#include "core/failures.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/audit.h"
#include "handles/row_marks.h"
#include "handles/skstlo.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

constexpr int failuresShown = 20;
constexpr int listOfFailures = 100; ///< the message of the group ULOZ

QString keyText(const Value& key) {
    return key.toDisplay().trimmed();
}

/// 0 when there is no such row. The table is in the order of the key when it has a tag for it.
RecordNumber findStored(Cursor& table, const QString& key, const Value& value) {
    if (value.isEmpty())
        return 0;
    const auto hasKey = [&](const Record& row) { return row.value(key) == value; };
    if (table.hasTag(key))
        table.setRange({value});
    return table.locate(hasKey) ? table.recordNumber() : 0;
}

/// Whether the user is shown the failures of a save. Rights that cannot be read, as when the store that the
/// rows failed on is gone, show them all the same: the log may be out of reach too.
bool showsFailures(Database& firm, RightPlace stock) {
    if (!stock.firm)
        stock.firm = &firm;
    try {
        return Ispris("ZOBRERR", stock);
    } catch (const Error&) {
        return true;
    }
}

} // namespace

QString ChangedRow::verb() const {
    return kind == New ? "přidat" : kind == Changed ? "opravit" : "zrušit";
}

std::vector<ChangedRow> changedRows(const Cursor& copy, const Cursor& table, const QString& key) {
    std::vector<ChangedRow> rows = unmatchedRows(copy, key);
    matchStored(rows, copy, table, key);
    return rows;
}

std::vector<ChangedRow> unmatchedRows(const Cursor& copy, const QString& key) {
    Cursor working = copy.clone();
    working.setFilter({}).setTest({}).setRange({});
    std::vector<ChangedRow> rows;
    for (const Record& row : working.all()) {
        if (!row[row_marks::zmena])
            continue;
        const bool cancelled = row.has(row_marks::zruseno) && row[row_marks::zruseno];
        rows.push_back({.kind = cancelled ? ChangedRow::Cancelled : ChangedRow::New,
                        .key = keyText(row.value(key)),
                        .inCopy = working.recordNumber()});
    }
    return rows;
}

void matchStored(std::vector<ChangedRow>& rows, const Cursor& copy, const Cursor& table, const QString& key) {
    Cursor working = copy.clone();
    working.setFilter({}).setTest({}).setRange({});
    Cursor stored = table.openAgain(table.hasTag(key) ? key : QString());
    // One state of the table for all the rows, in which a database server answers the look-ups of a new
    // document's lines, whose keys follow one another, from what the first of them read.
    stored.database().store().withSnapshot([&] {
        for (ChangedRow& row : rows) {
            working.goTo(row.inCopy);
            row.inTable = findStored(stored, key, working.record().value(key));
            if (row.kind != ChangedRow::Cancelled)
                row.kind = row.inTable ? ChangedRow::Changed : ChangedRow::New;
        }
    });
    std::erase_if(rows,
                  [](const ChangedRow& row) { return row.kind == ChangedRow::Cancelled && !row.inTable; });
}

void stampForWriting(Record& row, bool isNew) {
    row.set(row_marks::zmena, false);
    stampChanged(row);
    if (!isNew)
        return;
    stampCreated(row);
    if (row.has(audit::opravil))
        row.set(audit::opravil, {});
}

QString failureLine(const QString& verb, const Record& row) {
    QString line = "Nepodařilo se " + verb;
    for (Field<QString> field : {skstlo::lokace, skstlo::kod}) {
        if (row.has(field))
            line += " " + row[field];
    }
    return row.has(skstlo::kod) ? line : line + " záznam";
}

bool writeGuarded(const Cursor& table, RowFailure failure, SaveResult& result,
                  const std::function<void()>& write, OnDisk onDisk) {
    try {
        GuardedTransaction transaction(table.database(), onDisk);
        write();
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        ZapErr(error, failure.what, table);
        failure.reason = QString::fromUtf8(error.what());
        failure.byTheStore = dynamic_cast<const StorageError*>(&error) != nullptr;
        result.failures.push_back(std::move(failure));
        return false;
    }
}

const RowFailure* SaveResult::lostByTheStore() const {
    const auto lost = std::ranges::find_if(failures, &RowFailure::byTheStore);
    return lost == failures.end() ? nullptr : &*lost;
}

void reportFailures(Database& firm, const SaveResult& result, const RightPlace& stock) {
    if (result.ok())
        return;
    QStringList logged;
    QStringList shown;
    for (const RowFailure& failure : result.failures) {
        if (failure.kind == RowFailure::Failed) // a skipped row is in the log of its document
            logged << failure.what;
        if (shown.size() < failuresShown)
            shown << failure.what + ": " + failure.reason;
    }
    if (const qsizetype more = std::ssize(result.failures) - shown.size(); more > 0)
        shown << QString("… a další, celkem %1.").arg(result.failures.size());
    const QString headline = "V průběhu ukládání došlo k následujícím chybám:";
    if (!logged.isEmpty())
        logToFirm(firm, headline, logged);
    if (!showsFailures(firm, stock))
        return;

    const Scope lent{{"chyby", shown.join("\r\n")}};
    try {
        Chyba("ULOZ", listOfFailures, {.afterTransaction = true});
    } catch (const Error&) {
        // The message's text is in a store, which may be what the rows failed on, as when the server is
        // gone. The user hears of the rows all the same, and the caller keeps what it has written.
        Transaction::afterwards(
            [box = Message{headline + "\r\n" + shown.join("\r\n"), "Chyba", MessageIcon::Warning}] {
                try {
                    prompter().ask(box);
                } catch (const std::exception& failure) {
                    logFailure(box.text + " (" + QString::fromUtf8(failure.what()) + ")");
                }
            });
    }
}

SaveResult SaveDoc(const Cursor& copy, const Cursor& table, const QString& key, const WriteContext& context) {
    Cursor working = copy.openAgain();
    Cursor stored = table.openAgain();
    SaveResult result;
    for (const ChangedRow& change : changedRows(copy, table, key)) {
        working.goTo(change.inCopy);
        Record row = working.record();
        if (change.kind == ChangedRow::Cancelled)
            row.set(row_marks::zmena, false);
        else
            stampForWriting(row, change.kind == ChangedRow::New);

        const RowFailure failure{.key = change.key, .what = failureLine(change.verb(), row)};
        const bool written = writeGuarded(stored, failure, result, [&] {
            if (change.kind == ChangedRow::New) {
                MainIns(stored, row, context);
            } else {
                stored.goTo(change.inTable);
                MainEdit(stored, row, context);
            }
        });
        if (written && change.kind == ChangedRow::New)
            result.newKeys[change.key] = keyText(stored.record().value(key));
    }
    reportFailures(table.database(), result);
    return result;
}

} // namespace tavelorn
