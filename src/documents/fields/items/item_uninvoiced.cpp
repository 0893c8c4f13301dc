#include "documents/fields/items/item_uninvoiced.h"

#include "core/messages.h"
#include "documents/fields/items/item_prices.h"
#include "documents/fields/items/item_quantity.h"
#include "handles/skpzhb.h"
#include "pricing/amounts/currency.h"
#include "pricing/lines/line_amounts.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

/// A return is shown and typed negative; what is invoiced of it counts the same way.
Decimal signOf(const Record& item) {
    return item[mnoz] < 0 ? Decimal(-1) : Decimal(1);
}

Decimal inHomeCurrency(const EditedItem& entry, Decimal amount, std::optional<Decimal> places = {}) {
    const Currency currency = currencyOf(entry.document.header());
    if (currency.code.isEmpty() || currency.code == entry.unit().homeCurrency())
        return amount;
    return VRATCENU(entry.unit(), amount, currency.code, currency.rate, places);
}

/// The item is what is invoiced of it and no more: its amounts, and all that is left on no level.
void cutBackToInvoiced(EditedItem& entry) {
    Record& item = entry.item;
    item.set(mnoz, signOf(item) * item[mnozuc]);
    item.set(dcena, item[ucena]).set(dcenadph, item[ucenadph]);
    item.set(cena, inHomeCurrency(entry, item[dcena])).set(cenadph, inHomeCurrency(entry, item[dcenadph]));
    if (item.has(mnpovo)) {
        item.set({{mnobje, 0}, {mnreze, 0}, {mnblok, 0}});
        item.set(mnpovo, item[mnoz].abs() - item[dodano]);
    }
    entry.refreshWindow();
}

} // namespace

Decimal uninvoicedQuantity(const Record& item) {
    return item[mnoz] - signOf(item) * item[mnozuc];
}

Decimal uninvoicedTotal(const Record& item) {
    return item[dcena] - item[ucena];
}

Decimal uninvoicedNet(const Record& item) {
    return (item[dcena] - item[dcenadph]) - (item[ucena] - item[ucenadph]);
}

Decimal uninvoicedVat(const Record& item) {
    return item[dcenadph] - item[ucenadph];
}

bool acceptUninvoicedQuantity(EditedItem& entry) {
    Record& item = entry.item;
    const Decimal typed = entry.neuctmnoz.value_or(uninvoicedQuantity(item));
    if (entry.puvodni == Value(typed))
        return true;
    const Value remembered = entry.puvodni;
    const Record before = item;
    const Decimal invoiced = signOf(item) * item[mnozuc];
    // Cutting back to what is invoiced may not leave less than has been delivered.
    if (typed.isZero() && item.has(dodano) && item[mnozuc].abs() < item[dodano])
        return refuseItem(14);
    // The quantity check compares with the quantity before, not with the rest.
    entry.puvodni = (remembered.is(ValueType::Number) ? remembered.as<Decimal>() : Decimal(0)) + invoiced;
    item.set(mnoz, typed + invoiced);
    bool accepted = true;
    if (typed.isZero())
        cutBackToInvoiced(entry);
    else
        accepted = acceptQuantity(entry);
    entry.puvodni = accepted ? Value(typed) : remembered;
    // A refused quantity leaves nothing behind: the rest typed before it, typed again, is the item's.
    if (!accepted)
        item = before;
    return accepted;
}

bool acceptUninvoicedNet(EditedItem& entry, Decimal rest) {
    Record& item = entry.item;
    item.set(dcena, rest + item[ucena] + item[dcenadph] - item[ucenadph]);
    if (item.has(mnoz) ? item[dcena] * item[mnoz] < 0 : item[dcena] < 0)
        return refuseItem(18);
    const bool gross = item.has(mnoz) && isGrossPrice(entry, cardOf(entry.unit(), item));
    if (!PLNJCENU(entry.unit(), item, currencyOf(entry.document.header()), Typed::Net, {.gross = gross})) {
        Chyba("POLOZKY", 17);
        return false;
    }
    entry.refreshWindow();
    return true;
}

bool acceptUninvoicedVat(EditedItem& entry, Decimal rest) {
    Record& item = entry.item;
    item.set(dcenadph, item[ucenadph] + rest);
    if (item[dcenadph] * item[dcena] < 0)
        return refuseItem(21);
    item.set(cenadph, inHomeCurrency(entry, item[dcenadph], 2));
    entry.refreshWindow();
    return true;
}

} // namespace tavelorn
