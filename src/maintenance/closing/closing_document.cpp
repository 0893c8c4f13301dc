/*
 * Makes the documents, headers and stock location that carry-overs need in the next firm. A header
 * is first filled in memory and then goes through addHeader, which writes it only if its number is
 * not there yet, so repeating a step neither doubles nor resets a header. The closing store is
 * handled differently: its settings are written on every call. Writes run inside the write
 * function of the CarryOver frame.
 */
#include "maintenance/closing/closing_document.h"

#include "core/writes/row_writes.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

// The closing store lines define the same code for themselves and search serial numbers by it, so
// the two constants must stay equal.
const QString closingStore = "UZ";

/// What the closed year's documents were invoiced, paid and used for stays with it. The VAT goes too: a
/// header's VAT is the sum of its rows' VAT, as its total is, and the rows that a carry-over writes under it
/// add theirs again, while a header that takes no rows would show VAT that nothing of the next year holds.
constexpr Field<Decimal> sumsOfTheYear[]{sypohb::devcastka,  sypohb::castka,    sypohb::jcastka,
                                         sypohb::mdcastka,   sypohb::dalcastka, sypohb::nevyrov,
                                         sypohb::devnevyrov, sypohb::devuhraz,  sypohb::uhraz,
                                         sypohb::devpouzit,  sypohb::pouzit,    sypohb::dph};

/// Appends a header that the next firm lacks, under its own number. The rules number nothing then, and only
/// sums follow it.
bool addHeader(const CarryOver& frame, const Unit& unit, const Record& header) {
    Cursor headers = unit.open(sypohb::table, "doklad");
    // An existing header is left untouched, even where its fields differ from the ones passed in.
    if (headers.seek(header[sypohb::doklad]))
        return false;
    WriteContext context = asCarriedOver();
    // The context has to name the unit before the insert, which is made under the rules for
    // carried-over rows.
    context.unit = unit;
    frame.write([&] { MainIns(headers, header, context); });
    return true;
}

} // namespace

DocumentNumber carryOverDocument(const QString& module, const QString& unit) {
    return DocumentNumber(module, unit, 0);
}

// The number comes back whether the header was made now or existed before; an empty result means
// only that the unit is missing.
std::optional<DocumentNumber> makeClosingDocument(const CarryOver& frame, const QString& accountingUnit) {
    const std::optional<Unit> unit = frame.nextUnit("UD", accountingUnit);
    if (!unit)
        return std::nullopt;
    const DocumentNumber number = carryOverDocument("UD", accountingUnit);
    // The date is read from the unit's row in the next firm, not from the closed year.
    const Date closed = unit->row()[syjedn::uzdat];
    Record header = unit->open(sypohb::table).newRecord();
    header.set({{sypohb::doklad, number},
                {sypohb::vystdat, closed},
                {sypohb::phdat, closed},
                {sypohb::prkod, "UZAV"}});
    addHeader(frame, *unit, header);
    return number;
}

std::optional<DocumentNumber> makeClosingInternalDocument(const CarryOver& frame,
                                                          const QString& accountingSet, const QString& kodp,
                                                          const QString& closingAccount) {
    std::optional<Unit> unit;
    for (const Record& row : frame.next().open(syjedn::table.inSet("00"), "jednno").startingWith("ID")) {
        // The first match in unit order wins. If ID01 belongs to set 02 while ID03 and ID05 belong
        // to 01, asking for 01 gives ID03 and the document "ID03" + "00000000".
        if (row[syjedn::ucno] == accountingSet) {
            unit = Unit(frame.next(), "ID", row[syjedn::jednno]);
            break;
        }
    }
    if (!unit)
        return std::nullopt;
    const DocumentNumber number = carryOverDocument("ID", unit->number());
    const Date closed = unit->row()[syjedn::uzdat];
    Record header = unit->open(sypohb::table).newRecord();
    // The document is marked for both ucstr and skstr, and the account is cut to its first ten
    // characters. These values reach only a new header; an existing one keeps its own account and
    // posting group.
    header.set({{sypohb::doklad, number},
                {sypohb::vystdat, closed},
                {sypohb::phdat, closed},
                {sypohb::ucstr, true},
                {sypohb::skstr, true},
                {sypohb::prkod, "UZAV"},
                {sypohb::kodp, kodp},
                {sypohb::ucetno, closingAccount.left(10)},
                {sypohb::dphkod, unit->row()[syjedn::dphkod]}});
    addHeader(frame, *unit, header);
    return number;
}

bool copyHeader(const CarryOver& frame, const DocumentNumber& document) {
    const std::optional<Unit> from = Unit::of(frame.open(), document);
    const std::optional<Unit> into = Unit::of(frame.next(), document);
    // A missing unit on either side gives false, before any header is looked up. True does not
    // prove that a header was written, since one may have been there already.
    if (!from || !into)
        return false;
    Cursor old = from->open(sypohb::table, "doklad");
    // The caller names a document of the closed year, so its absence is an error and not a case to
    // pass over.
    if (!old.seek(document))
        throw Error("Doklad " + document.text() + " v uzavíraném roce není.");
    copyHeader(frame, *into, old.record());
    return true;
}

void copyHeader(const CarryOver& frame, const Unit& into, const Record& oldHeader) {
    Record header = into.open(sypohb::table).newRecord().copyFrom(oldHeader);
    // The sums are cleared after the copy, which would otherwise bring them back. An old header
    // with castka 1000 and uhraz 400 starts with 0 in both, and its other copied fields stay.
    for (Field<Decimal> sum : sumsOfTheYear)
        header.set(sum, Decimal());
    addHeader(frame, into, header);
}

void makeClosingStore(const CarryOver& frame, const QString& stockSet) {
    Cursor locations = frame.next().open(skjelo::table.inSet(stockSet), "lokace");
    // Insert and update share one write. Whether the location was found or has just been inserted,
    // the cursor stands on it when the four flags are set.
    frame.write([&] {
        if (!locations.seek(closingStore))
            locations.insert({{skjelo::lokace, closingStore}, {skjelo::loknazev, "Uzávěrkový sklad"}},
                             asCarriedOver());
        locations.update(
            {{skjelo::dlprij, true}, {skjelo::dlvyd, true}, {skjelo::scprij, true}, {skjelo::scvyd, true}},
            asCarriedOver());
    });
}

// For document "UD01" + "00000000" and counter 1, the key ends in "UZ000001". The zeros keep keys
// of one document in counter order when they are sorted as text.
QString closingLineKey(const DocumentNumber& document, int counter) {
    return document.padded() + "UZ" + zeroPadded(counter, 6);
}

} // namespace tavelorn
