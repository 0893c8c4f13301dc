/*
 * Keeps the head row of an assembly or production document in step with its components: the head
 * stands for the finished product and lies on the opposite stock side. KONTRMONT checks the
 * header, adds up the components, then inserts, cancels or refreshes the head in the document's
 * item copy. For production it goes on to KONTRVCIS, which gives the head the serial number from
 * the header. That order matters, because KONTRVCIS searches the copy for changed head rows and so
 * needs the head to be in place.
 */
#include "documents/checks/set_documents.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/card.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// What the components of a set add up to, on the document's own stock side.
struct Components {
    // Counts rows that are not heads, while the amounts below also include head rows on the
    // document's side.
    int count = 0;
    Decimal cena, cenadph, dcena, dcenadph;
    /// Sets made in a closed period, whose head rows were carried over.
    Decimal carried;
};

// Such rows are known by their key, the padded document number followed by UZ. A document without
// a number has none.
bool isCarriedHead(const Record& row, const DocumentNumber& doklad) {
    return !doklad.isEmpty() && row[skpzhb::hlav] && row[skpzhb::cislopz].startsWith(doklad.padded() + "UZ");
}

Components sumComponents(Cursor rows, bool side, const DocumentNumber& doklad) {
    Components sum;
    for (const Record& row : rows.all()) {
        // Must come before the side filter, since head rows lie on the other side and would be
        // skipped there.
        if (isCarriedHead(row, doklad))
            sum.carried += row[skpzhb::mnoz];
        if (row[skpzhb::skstr] != side || row[skpzhb::zruseno])
            continue;
        if (!row[skpzhb::hlav])
            ++sum.count;
        sum.cena += row[skpzhb::cena];
        sum.cenadph += row[skpzhb::cenadph];
        sum.dcena += row[skpzhb::dcena];
        sum.dcenadph += row[skpzhb::dcenadph];
    }
    return sum;
}

/// The head row's key, as the rules will number it: the first eight letters Z stand for the document's
/// serial, the rest tells the side.
QString newHeadKey(const Unit& unit, bool receiptDocument) {
    // The flag passed in is the side of the document, not that of the head, which is the opposite
    // one.
    return unit.module() + unit.number() + QString(8, u'Z') + QString(8, receiptDocument ? u'0' : u'Z');
}

/// All sets made, the head row has no quantity left, and so no unit price either.
Decimal unitPrice(Decimal amount, Decimal quantity) {
    return quantity == 0 ? Decimal(0) : amount / quantity;
}

// The amounts are totals for all sets and are stored as they are; only the unit price depends on
// the quantity. A dcena of 300 for 3 sets gives 100 each.
void putAmounts(Record& head, const Components& sum, Decimal quantity) {
    head.set(skpzhb::mnoz, quantity)
        .set(skpzhb::djcena, unitPrice(sum.dcena, quantity))
        .set(skpzhb::dcena, sum.dcena)
        .set(skpzhb::dcenadph, sum.dcenadph)
        .set(skpzhb::cena, sum.cena)
        .set(skpzhb::cenadph, sum.cenadph);
}

void putProduct(Record& head, const Record& header, const Card& card, const QString& location) {
    // Also revives a head that was cancelled earlier for want of components, and marks the row as
    // changed, which KONTRVCIS relies on.
    head.set(skpzhb::lokace, location)
        .set(skpzhb::kod, header[sypohb::kodsest])
        .set(skpzhb::popis, header[sypohb::popsest])
        .set(skpzhb::mjedn, card.row[skcisl::mjedn])
        .set(skpzhb::zeme, card.row[skcisl::zemep])
        .set(skpzhb::zruseno, false)
        .set(skpzhb::zmena, true);
}

Record newHead(EditedDocument& document, const Card& card, const QString& location, const Components& sum,
               Decimal quantity) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const bool side = header[sypohb::skstr];
    Record head = document.items().newRecord();
    head.set(skpzhb::cislopz, newHeadKey(unit, side)).set(skpzhb::typ, "SK");
    putProduct(head, header, card, location);
    putAmounts(head, sum, quantity);
    // Both side flags are the reverse of the document's: when components are issued the product is
    // received, and the other way round.
    head.set(skpzhb::datum, header[sypohb::vystdat])
        .set(skpzhb::ucstr, !side)
        .set(skpzhb::skstr, !side)
        .set(skpzhb::dphkod, header[sypohb::dphkod])
        .set(skpzhb::prkod, header[sypohb::prkod])
        .set(skpzhb::prno, header[sypohb::prno])
        .set(skpzhb::projekt, header[sypohb::projekt])
        .set(skpzhb::datusk, header[sypohb::phdat])
        .set(skpzhb::stredisko, PLNSTRED(unit, header[sypohb::stredisko], card))
        .set(skpzhb::cillok, session().gsklokace)
        .set(skpzhb::hlav, true);
    // The whole quantity starts at the unit's default level; a unit without one leaves the head at
    // no level.
    if (const std::optional<Field<Decimal>> level = defaultLevel(unit))
        head.set(*level, quantity);
    return head;
}

/// A production's head row stays as it is while nothing that it stands for has changed.
bool headDiffers(const Record& head, const Record& header, Decimal quantity, const Components& sum) {
    // Asked for production only, as an assembly head is rewritten each time. A head left alone
    // here does not get its change mark set.
    return head[skpzhb::kod] != header[sypohb::kodsest] || head[skpzhb::mnoz] != quantity ||
           head[skpzhb::cena] != sum.cena;
}

} // namespace

SetCheck KONTRMONT(EditedDocument& document, bool keepHead) {
    const Unit& unit = document.unit();
    const Record& module = unit.moduleRow();
    const bool assembly = module[symods::ismont], production = module[symods::isvyr];
    // Documents of other kinds, and those without item copies, pass with an empty result and are
    // not touched.
    if ((!assembly && !production) || document.typpol() != "PZHB" || !document.hasCopies())
        return {};
    const Record& header = document.header();
    if (header[sypohb::kodsest].isEmpty())
        return {21};
    if (header[sypohb::kssest] <= 0)
        return {23};

    // An assembly takes the product's location from zlokace, a production from dolokace.
    const QString location = assembly ? header[sypohb::zlokace] : header[sypohb::dolokace];
    // This record only serves to look up the product's card and is not inserted.
    Record probe = document.items().newRecord();
    probe.set(skpzhb::typ, "SK").set(skpzhb::kod, header[sypohb::kodsest]).set(skpzhb::lokace, location);
    const Card card = cardOf(unit, probe);
    if (card.code().isEmpty())
        return {20};

    const bool side = header[sypohb::skstr];
    Cursor rows = document.items().clone();
    // Lifts the filter on the clone, so that rows hidden from the user are added up too and an
    // existing head is found instead of a second one being inserted.
    rows.setTest(nullptr);
    const Components sum = sumComponents(rows.clone(), side, document.number());
    // Of 10 sets in the header with 4 carried over, the current head stands for 6.
    const Decimal quantity = header[sypohb::kssest] - sum.carried;

    SetCheck check;
    // Sets carried over from a closed period stay as they were made.
    const DocumentNumber& doklad = document.number();
    const auto isHead = [&](const Record& row) {
        return row[skpzhb::hlav] && row[skpzhb::skstr] != side && !isCarriedHead(row, doklad);
    };
    // A successful search leaves `rows` on the head, and the record and update calls in the else
    // branch depend on that position.
    if (!rows.locate(isHead)) {
        const Record head = newHead(document, card, location, sum, quantity);
        check.hlavcislopz = head[skpzhb::cislopz];
        rows.insert(head);
    } else {
        Record head = rows.record();
        check.hlavcislopz = head[skpzhb::cislopz];
        if (sum.count == 0 && !keepHead && !isProduction(module)) {
            // With this right the head of an empty set stays as it is, neither cancelled nor
            // recalculated.
            if (!Ispris("PRIJMYNUL", placeOf(unit)))
                rows.update(head.set(skpzhb::zruseno, true).set(skpzhb::zmena, true));
        } else if (assembly || headDiffers(head, header, quantity, sum)) {
            // The old quantity has to be saved before putAmounts overwrites it, because PLNMNOZ is
            // given both the new row and the earlier quantity.
            const Decimal before = head[skpzhb::mnoz];
            putProduct(head, header, card, location);
            putAmounts(head, sum, quantity);
            PLNMNOZ(unit, head, before);
            rows.update(head);
        }
    }

    // Comes after the head is written, so a missing serial number is reported with the head's key
    // and the head is already in the copy.
    if (production) {
        const QString serialNumber = header[sypohb::vcislo];
        if (card.row[skcisl::serno] && serialNumber.isEmpty())
            return {28, check.hlavcislopz};
        if (!serialNumber.isEmpty())
            KONTRVCIS(document, serialNumber);
    }
    return check;
}

// Can be run repeatedly: a row that already has the number for this head is updated, not added
// again.
void KONTRVCIS(EditedDocument& document, const QString& serialNumber) {
    Cursor* serials = document.serialNumbers();
    if (!serials || !document.hasCopies())
        return;
    const QString product = document.header()[sypohb::kodsest];
    Cursor rows = document.items().clone();
    rows.setTest(nullptr);
    for (const Record& head : rows.all()) {
        // Only changed heads of the product with something left to deliver get the number.
        if (head[skpzhb::typ] != u"SK" || head[skpzhb::kod] != product || !head[skpzhb::zmena] ||
            !head[skpzhb::hlav] || head[skpzhb::mnoz] <= head[skpzhb::dodano])
            continue;
        const QString key = head[skpzhb::cislopz];
        Cursor numbers = serials->clone();
        // Rows with a delivery key do not match, so numbers already delivered stay as they are and
        // a new row is added beside them.
        const bool found = numbers.locate([&](const Record& row) {
            return row[skschb::cislopz] == key && row[skschb::cislozb].isEmpty() &&
                   row[skschb::scislo] == serialNumber;
        });
        Record number = found ? numbers.record() : serials->newRecord();
        // The row carries the undelivered quantity, 3 for a head of 5 with 2 delivered. Its mark P
        // and empty delivery key make SUMSC count it as permitted.
        number.set(skschb::cislopz, key)
            .set(skschb::lokace, head[skpzhb::lokace])
            .set(skschb::kod, head[skpzhb::kod])
            .set(skschb::skstr, head[skpzhb::skstr])
            .set(skschb::scislo, serialNumber)
            .set(skschb::mnoz, head[skpzhb::mnoz] - head[skpzhb::dodano])
            .set(skschb::urrez, "P");
        if (found)
            numbers.update(number);
        else
            numbers.insert(number);
    }
}

} // namespace tavelorn
