/*
 * Compares the serial numbers in a document's working copy with the quantities that its changed
 * rows move. KONTRSC is the check before a save: delivery notes go through checkDeliveries and
 * then KONTRSCDL, other stock documents through checkItems. KONTROLASERC instead compares the
 * numbers marked as reserved with the released quantity. The walks use clones of the item copy,
 * and stopAt moves the document's own cursor only when a row is refused. The answer is 0, 18 for a
 * wrong quantity or 19 for a number that the paired issue lacks.
 */
#include "core/access/rights.h"
#include "documents/checks/serial_numbers.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/card.h"

// The serial-number check of a whole document before it is saved.

namespace tavelorn {
namespace {

/// A row that is saved now: live and changed.
bool isEdited(const Record& row) {
    return !row[skpzhb::zruseno] && row[skpzhb::zmena];
}

Record locationRow(const Unit& unit, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    locations.seek(location);
    return locations.record();
}

/// Leaves the item copy on the row at which the check stopped, for the serial-number window.
int stopAt(EditedDocument& document, const Record& row) {
    const Field<QString> key = document.itemKey();
    // The walk ran on a clone, so the row is found again by its key in the document's own cursor.
    document.items().locate([&](const Record& item) { return item[key] == row[key]; });
    return 18;
}

// Needed numbers must cover the quantity exactly, others may cover part of it: 3 numbers for 5
// pieces pass only when they are not needed, and 6 never pass.
bool fits(Decimal serials, Decimal quantity, bool needed) {
    return needed ? serials == quantity : serials <= quantity;
}

/// Delivery notes: the numbers of each row, and of the receipt that a transfer pair makes at once.
int checkDeliveries(EditedDocument& document) {
    const Unit& unit = document.unit();
    const QString sourceModule = document.header()[sypohb::odoklad].module();
    Cursor rows = document.items().clone();
    // Dropping the clone's test brings in rows that it would hide, so they are checked as well.
    rows.setTest(nullptr);
    for (const Record& row : rows.all()) {
        if (!isEdited(row))
            continue;
        const Record card = cardOf(unit, row).row;
        const Decimal serials = SUMSC(*document.serialNumbers(), "ZBHB", row[skzbhb::cislozb]);
        const Decimal quantity = row[skzbhb::mnoz];
        if (!fits(serials, quantity,
                  NEEDSC(unit, row[skzbhb::skstr], row[skzbhb::lokace], sourceModule, card)))
            return stopAt(document, row);
        const QString target = row[skzbhb::prno];
        // An issue row with a paired request, whose target location makes receipt notes, is also
        // held to the receipt's rule there. The same numbers must then fit both sides.
        const bool receivedAtOnce = !row[skzbhb::skstr] && !row[skzbhb::cislopr].isEmpty() &&
                                    locationRow(unit, target)[skjelo::dlprij];
        if (receivedAtOnce && !fits(serials, quantity, NEEDSC(unit, true, target, sourceModule, card)))
            return stopAt(document, row);
    }
    return 0;
}

/// A transfer receipt takes only numbers that the issue of its pair carried (`KONTRSCDL`).
int KONTRSCDL(EditedDocument& document) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const QString sourceModule = header[sypohb::odoklad].module();
    // Only a receipt whose source document comes from a transfer module has an issue to compare
    // with.
    if (!header[sypohb::skstr] || sourceModule.isEmpty())
        return 0;
    Cursor modules = unit.open(symods::table, "kod");
    if (!modules.seek(sourceModule) || !modules[symods::ispres])
        return 0;
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor issued = unit.open(skschb::table, "cislopz");
    for (const Record& serial : document.serialNumbers()->clone().all()) {
        // A number whose request is not stored, or has no pair, cannot be compared and is passed
        // over.
        if (!requests.seek(serial[skschb::cislopz]) || requests[skpzhb::cislopr].isEmpty())
            continue;
        // The number must be stored under the paired request itself; the same number under another
        // request does not count.
        if (!issued.seek(requests[skpzhb::cislopr], serial[skschb::scislo]))
            return 19;
    }
    return 0;
}

struct Settings {
    bool strict;
    bool requestsOnly;
    bool transfer;
    bool assembly;
};

/// Whether a stock row needs serial numbers at all.
bool needsNumbers(const Unit& unit, const Settings& settings, const Record& row, const Record& card) {
    const bool receipt = row[skpzhb::skstr];
    const QString location = row[skpzhb::lokace];
    const Record place = locationRow(unit, location);
    const Record& own = unit.row();
    // The side of the row picks the flag, DLPRIJ for a receipt and DLVYD for an issue, and either
    // the location or the unit may set it.
    const bool makesNotes =
        receipt ? place[skjelo::dlprij] || own[syjedn::dlprij] : place[skjelo::dlvyd] || own[syjedn::dlvyd];
    // Where the row will go through a delivery note, NEEDSC decides as it does in checkDeliveries.
    // Otherwise, or when the location is not in the list, the marks on the card decide.
    if (!settings.requestsOnly && !place[skjelo::lokace].isEmpty() && makesNotes) {
        if (NEEDSC(unit, receipt, location, unit.module(), card))
            return true;
        // A transfer also needs numbers when only its other side does, so the opposite direction
        // is asked at the partner location.
        return settings.transfer && NEEDSC(unit, !receipt, row[skpzhb::prno], unit.module(), card);
    }
    if (settings.strict)
        return card[skcisl::serno];
    // Outside the strict check VYRNO decides, and the head row of an assembly is exempt.
    return card[skcisl::vyrno] && !(settings.assembly && row[skpzhb::hlav]);
}

/// What an invoice item moves: with invoicing before delivery, what its request permits.
Decimal invoicedToMove(const Unit& unit, const Record& row, const std::optional<Record>& request) {
    // Unless the unit has BEZDOD, the invoice moves its whole quantity.
    const Decimal mnoz = row[skuchb::mnoz];
    const Record& own = unit.row();
    if (!own[syjedn::bezdod])
        return mnoz;
    if (own[syjedn::povol] == 1) {
        // Equal first 12 characters of the two keys mean that the request belongs to the invoice
        // itself, so the whole quantity moves. Otherwise the smaller quantity counts: of 10
        // invoiced with 4 permitted, 4 move; with 12 permitted, 10.
        const bool sameDocument = row[skuchb::cislopz].left(12) == row[skuchb::cislouc].left(12);
        return !request || sameDocument ? mnoz : std::min((*request)[skpzhb::mnpovo], mnoz);
    }
    if (own[syjedn::povol] == 2)
        return mnoz;
    // For other values of POVOL the permitted quantity is taken as it stands, without capping it
    // at the invoiced one.
    return request ? (*request)[skpzhb::mnpovo] : mnoz;
}

/// Other stock documents: each stock row's numbers against what it moves.
int checkItems(EditedDocument& document, bool strict) {
    const Unit& unit = document.unit();
    const Record& module = unit.moduleRow();
    const Settings settings{strict, module[symods::jenpozad], module[symods::ispres], module[symods::ismont]};
    const bool invoice = document.typpol() == u"UCHB", request = document.typpol() == u"PZHB";
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor rows = document.items().clone();
    rows.setTest(nullptr);
    for (const Record& row : rows.all()) {
        if (row[skpzhb::typ] != u"SK" || !isEdited(row))
            continue;
        const Record card = cardOf(unit, row).row;
        if (!needsNumbers(unit, settings, row, card))
            continue;
        std::optional<Record> stored;
        if (!row[skpzhb::cislopz].isEmpty() && requests.seek(row[skpzhb::cislopz]))
            stored = requests.record();
        // Invoice numbers are summed by the key of the invoice item, those of other documents by
        // the request key.
        const Decimal serials = invoice ? SUMSC(*document.serialNumbers(), "UCHB", row[skuchb::cislouc])
                                        : SUMSC(*document.serialNumbers(), "PZHB", row[skpzhb::cislopz]);
        const Decimal mnoz = row[skpzhb::mnoz];
        const Decimal dodano = request ? row[skpzhb::dodano] : Decimal(0);
        // The strict check wants exactly what is still to be delivered: a request for 10 with 4
        // delivered needs 6 numbers. DODANO counts for requests only.
        const Decimal toMove = invoice ? invoicedToMove(unit, row, stored) : strict ? mnoz - dodano : mnoz;
        bool ok = serials == toMove;
        if (!strict) {
            // Otherwise a range is enough. A request for 10 with 4 delivered and 3 permitted takes
            // from 7 to 10 numbers, and an invoice from what it moves up to its quantity.
            const Decimal least = request ? dodano + row[skpzhb::mnpovo] : toMove;
            ok = serials >= least && serials <= mnoz;
        }
        if (!ok)
            return stopAt(document, row);
    }
    return 0;
}

/// The quantity of an item's serial numbers that carry a reservation mark.
Decimal markedFor(const Cursor& serials, const QString& itemKey) {
    Decimal marked;
    for (const Record& serial : serials.clone().all()) {
        // A mark of blanks alone is no reservation, and cancelled numbers do not count.
        if (serial[skschb::cislopz] == itemKey && !serial[skschb::zruseno] &&
            !serial[skschb::urrez].trimmed().isEmpty())
            marked += serial[skschb::mnoz];
    }
    return marked;
}

} // namespace

int KONTROLASERC(EditedDocument& document) {
    // Without MNPOVO among the item fields there is no released quantity to compare with, so the
    // document passes.
    if (!document.hasCopies() || !document.serialNumbers() || !document.items().has(skpzhb::mnpovo))
        return 0;
    const Unit& unit = document.unit();
    const Record& module = unit.moduleRow();
    if (!module[symods::issklad])
        return 0;
    // With both of the first two settings off, the delivery-note rule applies here even in a
    // module with JENPOZAD, and VYRNO decides elsewhere.
    const Settings settings{false, false, module[symods::ispres], module[symods::ismont]};
    Cursor rows = document.items().clone();
    rows.setTest(nullptr);
    for (const Record& row : rows.all()) {
        if (row[skpzhb::typ] != u"SK" || !isEdited(row))
            continue;
        if (!needsNumbers(unit, settings, row, cardOf(unit, row).row))
            continue;
        const Decimal marked = markedFor(*document.serialNumbers(), row[skpzhb::cislopz]);
        // With 4 of 10 released, the head row in a production module passes with 4 to 10 marked,
        // any other row with exactly 4.
        const Decimal released = row[skpzhb::mnpovo];
        // A product may be numbered ahead of its release, up to what the order makes.
        const bool fits = module[symods::isvyr] && row[skpzhb::hlav]
                              ? marked >= released && marked <= row[skpzhb::mnoz]
                              : marked == released;
        if (!fits)
            return stopAt(document, row);
    }
    return 0;
}

int KONTRSC(EditedDocument& document, std::optional<bool> strict) {
    if (!document.hasCopies() || !document.serialNumbers())
        return 0;
    const Unit& unit = document.unit();
    // A caller's value overrides the right NUTNESC. Delivery notes do not use it, as NEEDSC
    // decides for their rows.
    const bool isStrict = strict.value_or(Ispris("NUTNESC", placeOf(unit)));
    // Delivery notes are taken before the module's stock flag is looked at, so they are checked
    // whatever it says.
    if (document.typpol() == u"ZBHB") {
        if (const int refused = checkDeliveries(document))
            return refused;
        return KONTRSCDL(document);
    }
    const Record& module = unit.moduleRow();
    if (!module[symods::issklad] || module[symods::skltyp] == u"EXHB")
        return 0;
    return checkItems(document, isStrict);
}

} // namespace tavelorn
