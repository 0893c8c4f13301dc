#include "rules/keys/row_keys.h"

#include "core/context/settings.h"
#include "handles/child_row.h"
#include "handles/skbali.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

/// The set and the record's number in `digits` digits, or for a key that travels to the firm's other
/// installations, the set, this installation's mark and the number in two digits fewer. Rows that were
/// carried over from another year may hold that key already; the numbering then goes on after the last.
QString freeKey(const RowWrite& write, Field<QString> field, int digits, bool travels) {
    const QString mark = travels ? installationMark() : QString();
    const QString front = write.set() + mark;
    const int width = mark.isEmpty() ? digits : digits - mark.size();
    const auto keyOf = [&](qint64 serial) { return front + zeroPadded(serial, width); };
    Cursor rows = write.database.open(write.table, field.name());
    qint64 serial = write.number;
    if (rows.seek(keyOf(serial)) && rows.seekLast(Prefix{front + u'0'}))
        serial = std::max(serial, rows[field].mid(front.size()).toLongLong());
    while (rows.seek(keyOf(serial)))
        ++serial;
    return keyOf(serial);
}

void giveKey(const RowWrite& write, Field<QString> field, int digits, bool travels = false) {
    const bool isKept = write.context<WriteContext>().servisni_stav && !(*write.row)[field].isEmpty();
    if (!isKept)
        write.row->set(field, freeKey(write, field, digits, travels));
}

} // namespace

void numberRecord(const RowWrite& write) {
    // A piece of a task's text carries the number of the task that it continues.
    if (!write.row || !write.row->has(child_row::nrrec) || write.table.startsWith(u"SYUKPO"))
        return;
    // A table that was copied without its deleted rows keeps the numbers that it had.
    const int storedNumber = write.old ? (*write.old)[child_row::nrrec] : 0;
    write.row->set(child_row::nrrec, storedNumber > 0 ? storedNumber : write.number);
}

int RETNRREC(const Cursor& table) {
    return table.rowCount() + 1;
}

void numberFirm(const RowWrite& write) {
    if (write.old)
        return;
    Cursor firms = write.database.open(write.table, "fino");
    const int given = (*write.row)[symain::fino];
    if (given > 0 && !firms.seek(given))
        return;
    // The number of a deleted firm may still stand in users' rights, so it is not given again.
    firms.showDeleted().bottom();
    write.row->set(symain::fino, firms[symain::fino] + 1);
}

void numberLedgerLine(Books&, const RowWrite& write) {
    giveKey(write, uckohb::ident, 10, true);
}

void numberParcel(Books&, const RowWrite& write) {
    giveKey(write, skbali::idbaliku, 8);
}

void numberFifoRow(Books& books, const RowWrite& write) {
    const bool mayKeep = write.context<WriteContext>().servisni_stav || books.wrote(write);
    if (!mayKeep || (*write.row)[skrohb::cisloro].isEmpty())
        write.row->set(skrohb::cisloro, nextFifoKey(books));
}

QString nextFifoKey(Books& books) {
    // The mark lengthens the key rather than shortening the serial, as a busy set makes many rows a year.
    const QString front = books.set() + installationMark();
    const auto keyOf = [&](int serial) { return front + zeroPadded(serial, 8); };
    Cursor rows = books.open(skrohb::table, "cisloro");
    return keyOf(advanceCounter(books, "SK", books.set(), syjedn::lastro,
                                [&](int serial) { return rows.seek(keyOf(serial)); }));
}

int advanceCounter(Books& books, const QString& module, const QString& unit, Field<int> counter,
                   const std::function<bool(int)>& isTaken,
                   const std::function<Changes(const Record& unitRow)>& alsoChange) {
    Cursor units = books.firm().open(syjedn::table.inSet("00"), "jednno");
    if (!units.seek(module, unit))
        throw Error("Jednotka " + module + unit + " neexistuje.");
    int serial = units[counter] + 1;
    while (isTaken(serial))
        ++serial;
    Changes changes = alsoChange ? alsoChange(units.record()) : Changes();
    changes.push_back({counter, serial});
    units.update(changes, books.derived());
    return serial;
}

} // namespace tavelorn
