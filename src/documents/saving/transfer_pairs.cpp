#include "documents/saving/transfer_pairs.h"

#include "core/writes/row_writes.h"
#include "documents/saving/deliveries.h"
#include "handles/skpzhb.h"
#include "rules/cancelling.h"
#include "rules/stock/requests.h"

#include <algorithm>

namespace tavelorn {
namespace {

bool seekTwin(Cursor& requests, const Record& line) {
    return !line[skpzhb::cislopr].isEmpty() && requests.seek(line[skpzhb::cislopr]);
}

void turnRound(Record& twin, const Record& line) {
    twin.set({{skpzhb::lokace, line[skpzhb::prno]},
              {skpzhb::prno, line[skpzhb::lokace]},
              {skpzhb::kod, line[skpzhb::kod]},
              {skpzhb::skstr, !line[skpzhb::skstr]},
              {skpzhb::ucstr, !line[skpzhb::skstr]}});
}

/// The twin waits on the levels of its issue, so that a transfer permitted after it was saved arrives too;
/// what has left the source and not yet arrived stays permitted for the receipt. Once the note is
/// taken back, the receipt may hold more than has left: that much of what the issue still waits for has
/// arrived already, and the twin waits for it no longer, or its levels and receipts would exceed its
/// quantity.
void followLevels(Record& twin, const Record& line) {
    for (Field<Decimal> level : {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo})
        twin.set(level, line[level]);
    if (const Decimal onTheWay = line[skpzhb::dodano] - twin[skpzhb::dodano]; onTheWay >= 0)
        twin.add(skpzhb::mnpovo, onTheWay);
    else
        lowerLevels(twin, -onTheWay);
}

} // namespace

void RovnejSPPar(const Unit& unit, const Record& line, WriteContext context) {
    context.inxali = context.xkomp = nullptr; // the twin shares only the line's serial numbers
    Cursor requests = openItems(unit, ItemKind::Request);
    const bool isStored = seekTwin(requests, line);
    Record twin = isStored ? requests.record() : line;
    turnRound(twin, line);
    if (!isStored) {
        MainIns(requests, twin, context);
        return;
    }
    // A lowered line gives up what its twin has not placed first, and then its levels, but never what the
    // twin has delivered; otherwise the twin follows the levels of its issue.
    if (line[skpzhb::mnoz] < twin[skpzhb::mnoz]) {
        resizeRequest(unit, twin, line[skpzhb::mnoz]);
    } else {
        twin.set(skpzhb::mnoz, line[skpzhb::mnoz]);
        followLevels(twin, line);
    }
    for (Field<Decimal> price :
         {skpzhb::djcena, skpzhb::dcena, skpzhb::cena, skpzhb::dcenadph, skpzhb::cenadph})
        twin.set(price, line[price]);
    twin.set({{skpzhb::popis, line[skpzhb::popis]}, {skpzhb::mjedn, line[skpzhb::mjedn]}});
    stampChanged(twin);
    MainEdit(requests, twin, context);
}

void ZrusSPPar(const Unit& unit, const Record& line, const WriteContext& context) {
    Cursor requests = openItems(unit, ItemKind::Request);
    if (seekTwin(requests, line))
        requests.modify([](Record& twin) { markCancelled(twin, {skpzhb::cislopz}); }, context);
}

void DodejSPPar(Save& save, const Record& line, const Record& working, bool primododat) {
    Cursor requests = openItems(save.unit, ItemKind::Request);
    if (seekTwin(requests, line))
        GenPrDLPol(save, Record(requests.record()), working, primododat);
}

} // namespace tavelorn
