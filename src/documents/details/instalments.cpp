/*
 * Builds and changes the working copy of a document's instalments, and opens the stored ones for
 * viewing. Rows are marked in the copy, not written to the table: zmena tells that a row changed,
 * a negative nrrec that it is new, and zruseno that it is cancelled. The cursor's position
 * matters, since cancelling acts on the row it stands on, so functions that only count or sum work
 * on a clone.
 */
#include "documents/details/instalments.h"

#include "core/writes/working_copy.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"

namespace tavelorn {
namespace {

void hideCancelled(Cursor& copy) {
    copy.setTest([](const Record& row) { return !row[syskal::zruseno]; });
}

/// A new row of the copy, marked to be appended.
void append(Cursor& copy, const Changes& values) {
    Record row = copy.newRecord();
    row.set(values).set(syskal::zmena, true);
    copy.insert(row);
    // The number exists only once the row is inserted, hence the second step: the copy's row 3
    // gets nrrec -3.
    copy.update({{syskal::nrrec, -static_cast<int>(copy.recordNumber())}});
}

} // namespace

Cursor instalmentCopy(const Unit& unit, const DocumentNumber& doklad) {
    Cursor copy = MkDoc(unit.open(syskal::table), "DOKLAD", {doklad});
    hideCancelled(copy);
    copy.top();
    return copy;
}

void addInstalment(Cursor& copy, const DocumentNumber& doklad, Date date) {
    append(copy, {{syskal::doklad, doklad}, {syskal::spldat, date}});
}

bool cancelInstalment(Cursor& copy) {
    if (copy.atEnd())
        return false;
    // The row is flagged, not removed, so the cancellation stays in the copy as a change. The
    // refresh follows because the row no longer passes the cursor's test.
    copy.update({{syskal::zmena, true}, {syskal::zruseno, true}});
    copy.refresh();
    return true;
}

bool generateInstalments(Cursor& copy, const Record& header, Decimal total, int count) {
    if (count <= 0 || copy.clone().all().count() > 0)
        return false;
    const DocumentNumber doklad = header[sypohb::doklad];
    const Date from = header[sypohb::phdat];
    const Date due = header[sypohb::spldat];
    // A span of 30 days over 4 instalments gives offsets of 7, 15 and 22 days, then the due date
    // itself.
    const int days = due.dayNumber() - from.dayNumber();
    // For 1000 over 3 this is 333 twice, and the last instalment takes 1000 - 666 = 334. A count
    // of 1 skips the loop and puts the whole total on the due date.
    const Decimal regular = (total / count).rounded(0);
    for (int i = 1; i < count; ++i) {
        // The fraction of a day is dropped, from the whole span, so that the dates do not drift.
        append(copy, {{syskal::doklad, doklad},
                      {syskal::spldat, from + days * i / count},
                      {syskal::splatka, regular}});
    }
    append(
        copy,
        {{syskal::doklad, doklad}, {syskal::spldat, due}, {syskal::splatka, total - regular * (count - 1)}});
    copy.top();
    return true;
}

Decimal instalmentSum(const Cursor& copy) {
    Decimal sum;
    for (const Record& row : copy.clone().all()) {
        if (!row[syskal::zruseno])
            sum += row[syskal::splatka];
    }
    return sum;
}

Cursor storedInstalments(const Unit& unit, const DocumentNumber& doklad) {
    Cursor stored = unit.open(syskal::table, "DOKLAD");
    stored.setRange({doklad});
    hideCancelled(stored);
    stored.top();
    return stored;
}

} // namespace tavelorn
