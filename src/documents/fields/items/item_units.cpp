#include "documents/fields/items/item_units.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/items/item_prices.h"
#include "documents/fields/items/item_quantity.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

bool inBaseUnit(const Record& item) {
    return item[distjedn].isEmpty() || item[distjedn] == item[mjedn];
}

/// The quantity in base units of `count` distribution units; nothing where the unit has no live row.
std::optional<Decimal> inBaseUnits(const EditedItem& entry, Decimal count) {
    const Record& item = entry.item;
    if (inBaseUnit(item))
        return count;
    if (const std::optional<Decimal> factor = distributionFactor(entry.unit(), item[kod], item[distjedn]))
        return count * *factor;
    return std::nullopt;
}

/// The price of one distribution unit, as the engine gives it for the new quantity.
void priceForDistributionUnit(EditedItem& entry) {
    Record& item = entry.item;
    const Card card = cardOf(entry.unit(), item);
    if (!card.isStock())
        return;
    Terms terms = termsOf(entry.document.header());
    terms.discount = {};
    PriceRequest request = requestOf(entry.unit(), item);
    request.measure = inBaseUnit(item) ? QString() : QString(item[distjedn]);
    item.set(djcena, URCI_CENU(entry.unit(), card, terms, request).amount);
}

bool headerPricesPerDistributionUnit(const EditedItem& entry) {
    const Record& header = entry.document.header();
    return header.has(sypohb::prikno) && header[sypohb::prikno].trimmed() == u"S3";
}

/// The new line amounts for the distribution quantity, the base quantity staying.
bool repriceOnly(EditedItem& entry, bool perDistributionUnit) {
    Record& item = entry.item;
    const Card card = cardOf(entry.unit(), item);
    const PriceBasis basis{.gross = isGrossPrice(entry, card), .perDistributionUnit = perDistributionUnit};
    if (!PLNCENU(entry.unit(), item, currencyOf(entry.document.header()), basis)) {
        Chyba("POLOZKY", 17);
        return false;
    }
    entry.refreshWindow();
    return true;
}

/// A refused count or unit takes back the quantity, levels and prices worked out for it, keeping only what
/// was typed (which `before` holds already): the value the entry began with, typed again, then finds the item
/// as it left it.
void keepUnlessAccepted(Record& item, const Record& before, bool accepted) {
    if (!accepted)
        item = before;
}

} // namespace

std::optional<Decimal> distributionFactor(const Unit& unit, const QString& code, const QString& measure) {
    Cursor units = unit.open(skdjed::table, "kod");
    if (!units.seek(code, measure) || units[skdjed::zruseno])
        return std::nullopt;
    // A factor of 0 says nothing, as if there were no such unit.
    const Decimal factor = units[skdjed::dmnoz];
    return factor.isZero() ? std::nullopt : std::optional(factor);
}

bool acceptDistributionUnit(EditedItem& entry, bool perDistributionUnit) {
    Record& item = entry.item;
    if (entry.unchanged(distjedn))
        return true;
    const Value previousUnit = entry.puvodni;
    const Record before = item;
    entry.puvodni = item[mnoz];
    if (const std::optional<Decimal> quantity = inBaseUnits(entry, item[distmnoz]))
        item.set(mnoz, *quantity);
    if (perDistributionUnit)
        priceForDistributionUnit(entry);
    const bool accepted = acceptQuantity(
        entry, {.keepsDistributionQuantity = true, .pricesPerDistributionUnit = perDistributionUnit});
    entry.puvodni = accepted ? Value(item[distjedn]) : previousUnit;
    keepUnlessAccepted(item, before, accepted);
    return accepted;
}

bool acceptDistributionQuantity(EditedItem& entry, bool& perDistributionUnit) {
    Record& item = entry.item;
    if (entry.unchanged(distmnoz))
        return true;
    const Value previousCount = entry.puvodni;
    const Record before = item;
    const RightPlace place = placeOf(entry.unit());
    bool accepted = false;
    if (Ispris("NEMENCENY", place)) {
        if (headerPricesPerDistributionUnit(entry))
            perDistributionUnit = true;
        accepted = repriceOnly(entry, perDistributionUnit);
    } else if (!Ispris("NEMENDMNOZ", place)) {
        entry.puvodni = item[mnoz];
        if (const std::optional<Decimal> quantity = inBaseUnits(entry, item[distmnoz]))
            item.set(mnoz, *quantity);
        accepted = acceptQuantity(
            entry, {.keepsDistributionQuantity = true, .pricesPerDistributionUnit = perDistributionUnit});
    }
    entry.puvodni = accepted ? Value(item[distmnoz]) : previousCount;
    keepUnlessAccepted(item, before, accepted);
    return accepted;
}

void takeBaseUnit(Record& item, const QString& measure) {
    if (item.has(mjedn))
        item.set(mjedn, measure);
    if (item.has(distjedn))
        item.set(distjedn, item[mjedn]);
}

} // namespace tavelorn
