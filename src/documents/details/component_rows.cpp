/*
 * Prices the single component being edited and checks what was typed into its fields. The field
 * checks share one pattern: an unchanged value passes at once, a changed one reprices the row, and
 * success moves puvodni on to the accepted value. For quantity, unit price, discount and share,
 * the new price is computed first and tested with keepsLinePrice before it is written, so a
 * refusal leaves the row's prices alone. Other rows of the working copy are read just for the
 * goods that a proportional price depends on.
 */
#include "documents/details/component_rows.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/syjedn.h"
#include "handles/vkcisl.h"
#include "pricing/amounts/rounding.h"
#include "pricing/lines/components.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

using namespace skkomp;

bool unchanged(const ComponentEntry& entry, FieldHandle field) {
    return entry.row.value(field.name()) == entry.puvodni;
}

// Leaving the field again without a change then skips the pricing. A refused value is not accepted
// here, so the next exit checks it again.
void accept(ComponentEntry& entry, FieldHandle field) {
    entry.puvodni = entry.row.value(field.name());
}

/// The rows of the line, which an invoice item knows by its own key.
bool ofLine(const Record& row, const LineKeys& line) {
    if (row[zruseno])
        return false;
    return line.cislouc.isEmpty() ? row[cislopz] == line.cislopz : row[cislouc] == line.cislouc;
}

/// A share of the goods among the line's components, less the component's own discount.
Decimal sharePrice(const Record& row, const Cursor& copy, const LineKeys& line) {
    // Goods count by quantity times unit price, before their own discounts: 2 at 100 and 1 at 50
    // give a base of 250, and a cenaproc of 10 makes that 25 before this row's discount.
    Decimal base;
    for (const Record& other : copy.clone().all()) {
        if (ofLine(other, line) && other[typ] == u"SK")
            base += other[mnoz] * other[djcena];
    }
    return SLEVACENY(base * row[cenaproc] / 100, row[slevtyp], row[slevproc]);
}

} // namespace

bool keepsLinePrice(const Record& row, const Decimal& price) {
    if (row.definition(dcena).holds(price))
        return true;
    return Chyba("POLOZKY", 58, {.notice = true}), false;
}

void pickComponentCode(ComponentEntry& entry, const QString& type, const QString& typed) {
    const bool goods = type == u"SK";
    const CodeListCall call{.code = type + "CISL",
                            .caption = goods ? "Číselník zboží" : "Číselník výkonů",
                            .unit = goods ? entry.unit.sets().items : entry.unit.sets().stock,
                            .tag = "KOD",
                            .editor = type + "CZED",
                            .target = entry.codeTarget,
                            .keyField = "KOD",
                            .start = typed,
                            .date = session().gdatum,
                            .location = session().gsklokace};
    showItemList(call);
}

bool VYKCENA(Record& row, const Cursor& copy, const LineKeys& line) {
    const Decimal price = sharePrice(row, copy, line);
    if (!keepsLinePrice(row, price))
        return false;
    // A share's unit price is its line price.
    row.set(dcena, price).set(djcena, price);
    return true;
}

// The share path needs both the VK type and cenatyp; goods with cenatyp set are still priced by
// quantity, so 3 at 50 without a discount give 150.
bool priceComponent(Record& row, const Cursor& copy, const LineKeys& line) {
    if (row[typ] == u"VK" && row[cenatyp])
        return VYKCENA(row, copy, line);
    const Decimal price = KOMPCENA(row[mnoz], row[djcena], row[slevtyp], row[slevproc]);
    if (!keepsLinePrice(row, price))
        return false;
    row.set(dcena, price);
    return true;
}

// Keeps the row's type and line keys but resets quantity, discount and share, so what was entered
// for a former code is lost. A card with an empty code skips the price search.
void NULROZKL(const Unit& unit, const Record& header, Record& row, const Card& card) {
    row.set(
        {{kod, card.code()}, {mnoz, 1}, {cenatyp, false}, {slevtyp, false}, {cenaproc, 0}, {slevproc, 0}});
    row.set(ckat, card.row.has("ckat") ? card.row.value("ckat").text().trimmed() : QString());
    Decimal price;
    if (!card.code().isEmpty()) {
        // The header supplies the terms, but the session's gdatum replaces their date, and a price
        // type set on the stock unit takes precedence over theirs.
        Terms terms = termsOf(header);
        terms.date = session().gdatum;
        const std::optional<Unit> stock = Unit::find(unit.firm(), "SK", unit.sets().stock);
        if (stock && !stock->row()[syjedn::cena].isEmpty())
            terms.priceType = PriceType::of(stock->row()[syjedn::cena]);
        price = URCI_CENU(unit, card, terms).amount;
    }
    row.set(djcena, price);
    row.set(dcena, KOMPCENA(1, price, false, 0));
}

bool checkComponentCode(ComponentEntry& entry, const Cursor&, const ComponentCodePick& pick) {
    if (unchanged(entry, kod))
        return true;
    const QString type = entry.row[typ] == u"SK" ? "SK" : "VK";
    Cursor cards = entry.unit.open(type == u"SK" ? skcisl::table : vkcisl::table, "kod");
    if (!cards.seek(entry.row[kod])) {
        // The picker runs before the refusal is reported. The old puvodni stays, so whatever then
        // stands in the code field is still compared with it.
        pick(entry, type, entry.row[kod]);
        return Chyba("POLOZKY", 23, {.notice = true}), false;
    }
    NULROZKL(entry.unit, entry.header, entry.row, Card{type, cards.record()});
    entry.popis = cards.record().value("popis").text().trimmed();
    accept(entry, kod);
    return true;
}

bool checkComponentQuantity(ComponentEntry& entry, const Cursor& copy) {
    if (unchanged(entry, mnoz))
        return true;
    // Zero is refused as well as a negative quantity, before a price is worked out.
    if (entry.row[mnoz] <= 0)
        return Chyba("POLOZKY", 57, {.notice = true}), false;
    if (!priceComponent(entry.row, copy, entry.line))
        return false;
    accept(entry, mnoz);
    return true;
}

bool repriceComponent(ComponentEntry& entry, const Cursor& copy, FieldHandle field) {
    if (unchanged(entry, field))
        return true;
    if (!priceComponent(entry.row, copy, entry.line))
        return false;
    accept(entry, field);
    return true;
}

// Goes straight to VYKCENA without asking for the type or cenatyp; the window enables this field
// just while cenatyp is set.
bool checkComponentShare(ComponentEntry& entry, const Cursor& copy) {
    if (unchanged(entry, cenaproc))
        return true;
    if (!VYKCENA(entry.row, copy, entry.line))
        return false;
    accept(entry, cenaproc);
    return true;
}

} // namespace tavelorn
