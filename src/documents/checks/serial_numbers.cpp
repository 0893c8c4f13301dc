/*
 * Decides whether a movement needs serial numbers and adds up the quantities of serial rows for
 * comparison with item quantities and stock. The need comes from the item's card, the location,
 * the module and a right that can switch it off; the sums come from a document's serial rows or
 * from the stock kept per number. KONTRSCZB joins the two for one delivery. Nothing is written,
 * and sums over document rows run on clones, because some checks still need the caller's current
 * row afterwards.
 */
#include "documents/checks/serial_numbers.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/card.h"

namespace tavelorn {
namespace {

// The unit already holds the row of its own module, so the table is opened only for a different
// one.
Record moduleRow(const Unit& unit, const QString& module) {
    if (module == unit.module())
        return unit.moduleRow();
    Cursor modules = unit.open(symods::table, "kod");
    modules.seek(module);
    return modules.record();
}

// An empty module code counts as no transfer and is never looked up.
bool isTransferModule(const Unit& unit, const QString& module) {
    return !module.isEmpty() && moduleRow(unit, module)[symods::ispres];
}

/// The location's row of SKJELO, blank when there is none.
Record locationRow(const Unit& unit, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    locations.seek(location);
    return locations.record();
}

// The right is asked for a place narrowed to the location, so the answer can differ between
// locations of one unit.
bool switchedOff(const Unit& unit, const QString& location) {
    RightPlace place = placeOf(unit, "SK");
    place.location = location;
    return Ispris("BLOKALLSC", place);
}

/// Whether the current row belongs to the item, as the serial windows tell it.
bool isCurrentOf(const Cursor& serials, const QString& typpol, const QString& itemKey) {
    if (serials.atEnd())
        return false;
    return serials[typpol == u"ZBHB" ? skschb::cislozb : skschb::cislopz] == itemKey;
}

// Reads through the cursor it is given, so callers pass a clone when their own position matters.
Decimal sumOf(Cursor serials, const RowTest& test) {
    Decimal sum;
    for (const Record& row : serials.all()) {
        if (test(row))
            sum += row[skschb::mnoz];
    }
    return sum;
}

} // namespace

Field<QString> serialLineKey(const QString& typpol) {
    if (typpol == u"ZBHB")
        return skschb::cislozb;
    return typpol == u"UCHB" ? skschb::cislouc : skschb::cislopz;
}

bool NEEDSCLOK(const Unit& unit, const QString& location, bool receipt, bool both) {
    const Record row = locationRow(unit, location);
    // A failed seek leaves a blank row, and its empty key is how an unknown location is told
    // apart.
    if (row[skjelo::lokace].isEmpty())
        return false;
    if (both)
        return row[skjelo::scprij] && row[skjelo::scvyd];
    return receipt ? row[skjelo::scprij] : row[skjelo::scvyd];
}

bool NEEDSC(const Unit& unit, bool receipt, const QString& location, const QString& module,
            const Record& card) {
    // Asked first, so the right overrides even an item whose card demands serial numbers.
    if (switchedOff(unit, location))
        return false;
    if (card[skcisl::serno])
        return true;
    if (isTransferModule(unit, module))
        return NEEDSCLOK(unit, location, receipt);
    // The location can add a need that the card does not have, but cannot waive one that it has.
    const bool itemRecords = receipt ? card[skcisl::scprij] : card[skcisl::scvyd];
    return itemRecords || NEEDSCLOK(unit, location, receipt);
}

bool NEEDZBYVA(const Unit& unit, bool receipt, const QString& location, const QString& module,
               const Record& card) {
    if (card[skcisl::serno])
        return true;
    // One direction is not enough: stock per number requires numbers on receipts and issues alike,
    // from the card or from the location. The `receipt` argument has no effect on the result,
    // because NEEDSCLOK ignores it when asked for both.
    if (card[skcisl::scprij] && card[skcisl::scvyd] && !isTransferModule(unit, module))
        return true;
    return NEEDSCLOK(unit, location, receipt, true);
}

Decimal SUMSC(const Cursor& serials, const QString& typpol, const QString& itemKey, bool permittedOnly) {
    const Field<QString> key = serialLineKey(typpol);
    // The restriction applies to requests only; for other item tables `permittedOnly` is ignored.
    const bool onlyPermitted = permittedOnly && typpol == u"PZHB";
    const auto counts = [&](const Record& row) {
        return row[key] == itemKey &&
               (!onlyPermitted || (!row[skschb::urrez].isEmpty() && row[skschb::cislozb].isEmpty()));
    };
    // A document of thousands of items checks each one's serial rows: by the key's tag, which every serial
    // copy has, that reads only the item's own rows.
    Cursor rows = serials.clone();
    // The tag is the key field's name in lower case. Without such a tag all rows are read, with
    // the same result.
    const QString tag = key.name().toLower();
    if (!rows.hasTag(tag))
        return sumOf(std::move(rows), counts);
    rows.orderBy(tag);
    Decimal sum;
    // The full test still runs on each row, since a prefix match alone does not check equality of
    // the key, the permission mark or the delivery.
    for (const Record& row : rows.startingWith(itemKey)) {
        if (counts(row))
            sum += row[skschb::mnoz];
    }
    return sum;
}

Decimal SUMSCMNOZ(const Cursor& serials, const QString& typpol, const QString& itemKey,
                  const QString& location, const QString& kod, const QString& serialNumber) {
    Decimal sum = sumOf(serials.clone(), [&](const Record& row) {
        return row[skschb::lokace] == location && row[skschb::kod] == kod;
    });
    // The row under edit is taken out so that its new quantity can be judged against the others.
    // With rows of 1, 1 and 3 and the cursor on the 3, the result is 2. This works because the sum
    // above moved only a clone.
    if (isCurrentOf(serials, typpol, itemKey) && serials[skschb::scislo] == serialNumber)
        sum -= serials[skschb::mnoz];
    return sum;
}

Decimal SUMSCSTAV(const Unit& unit, const Cursor& documentSerials, const QString& typpol,
                  const QString& location, const QString& kod) {
    Decimal sum;
    Cursor states = unit.open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(location, kod)) {
        const Decimal stav = state[skstsc::stav];
        // Ordered stock can let a number through for other tables than ZBHB, but only the stock on
        // hand enters the sum.
        if (stav + state[skstsc::objstav] <= 0 || (typpol == u"ZBHB" && stav <= 0))
            continue;
        const QString number = state[skstsc::scislo];
        const Decimal taken = sumOf(documentSerials.clone(), [&](const Record& row) {
            return row[skschb::lokace] == location && row[skschb::kod] == kod &&
                   row[skschb::scislo] == number;
        });
        // Each number is cut off at zero on its own, so one that is taken beyond its stock does
        // not reduce the others. Three numbers with stock 1, of which the document takes 1, 2 and
        // 0, give 1.
        if (stav - taken > 0)
            sum += stav - taken;
    }
    return sum;
}

Decimal SUMSTAVSC(const Unit& unit, const QString& location, const QString& kod,
                  const QString& serialNumber) {
    Decimal sum;
    Cursor states = unit.open(skstsc::table, "lcislo");
    for (const Record& state : states.startingWith(location, kod)) {
        // Numbers with negative stock are left out and do not lower the total.
        if ((serialNumber.isEmpty() || state[skstsc::scislo] == serialNumber) && state[skstsc::stav] > 0)
            sum += state[skstsc::stav];
    }
    return sum;
}

bool FOUNDREC(const Cursor& serials, const QString& location, const QString& kod, const QString& serialNumber,
              bool newRow) {
    int count = 0;
    for (const Record& row : serials.clone().all()) {
        count +=
            row[skschb::lokace] == location && row[skschb::kod] == kod && row[skschb::scislo] == serialNumber;
    }
    // For a new row any match is already a duplicate; for an edited one, no match means the number
    // is free.
    if (newRow || count == 0)
        return count > 0;
    // A single match is harmless only if it is the edited row itself. If that row still holds
    // another number, the match belongs to a different row and counts as a duplicate.
    const bool isItself = !serials.atEnd() && serials[skschb::scislo] == serialNumber;
    return !(count == 1 && isItself);
}

int KONTRSCZB(const Unit& unit, const Cursor& serials, const QString& requestKey, const QString& deliveryKey,
              bool receipt, const QString& location, Decimal quantity, const Record& card) {
    const Decimal sum = SUMSC(serials, "ZBHB", deliveryKey);
    // The first two letters of the request key are the module. For a quantity of 3, numbers adding
    // up to 2 give 34 when needed and 0 when not; a sum of 4 gives 34 or 35.
    if (NEEDSC(unit, receipt, location, requestKey.left(2), card))
        return sum != quantity ? 34 : 0;
    return sum > quantity ? 35 : 0;
}

} // namespace tavelorn
