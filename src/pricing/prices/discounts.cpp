/*
 * Works out the percentage that comes off an item. URCISLEV tries the partner's own figure, then
 * the commodity or item list that the document's terms name, and falls back on the document's
 * percentage.
 */
#include "pricing/prices/discounts.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skkosl.h"
#include "handles/skslci.h"
#include "handles/skzsle.h"
#include "handles/vkslci.h"
#include "handles/vkzsle.h"
#include "pricing/prices/applicable_rows.h"

namespace tavelorn {
namespace {

std::optional<Decimal> partnerDiscount(const Unit& unit, const Card& card, const Terms& terms) {
    if (terms.discount.type.mid(1, 1) != u"X" || terms.partner.isEmpty() || card.isFree())
        return std::nullopt;
    Cursor rows = openDated(unit, card.isWork() ? vkzsle::table : skzsle::table, "kod");
    const std::optional<Record> row = rowInForce(rows, {card.code(), terms.partner}, terms.date);
    return row ? std::optional((*row)[skzsle::sleva]) : std::nullopt;
}

} // namespace

Decimal URCISLEV(const Unit& unit, const Card& card, const Terms& terms) {
    // A price type that marks up uses the same figure as its mark-up, so it must not come off as a
    // discount too.
    if (terms.priceType.marksUp() || (card.isWork() && Ispris("BLOKVKSLEV", placeOf(unit))))
        return 0;
    // An agreed 0 is a value too and ends the search here.
    if (const std::optional<Decimal> own = partnerDiscount(unit, card, terms))
        return *own;

    const auto& [percent, kind, type] = terms.discount;
    if (kind == DiscountKind::Commodity)
        return VRATKSLEVU(unit, card.type, terms.partner, card.row[skcisl::komodita], terms.date)
            .value_or(percent);
    // A listed 0 counts as no entry and gives way to the document's percentage, unlike an agreed 0
    // from the commodity branch above.
    const Decimal listed =
        kind == DiscountKind::ItemList ? VRATPSLEVU(unit, card.type, card.code(), type, terms.date) : 0;
    return listed.isZero() ? percent : listed;
}

Decimal VRATPSLEVU(const Unit& unit, const QString& type, const QString& code, const QString& discountType,
                   Date date) {
    if (type == u"NE")
        return 0;
    Cursor rows = openDated(unit, type == u"VK" ? vkslci::table : skslci::table, "kod");
    const std::optional<Record> row = rowInForce(rows, {code}, date);
    // The first character of the type is the level, so "3X" reads SLEVA3; a blank one becomes
    // empty and reads SLEVA1.
    return row ? valueAtLevel(*row, "SLEVA", discountType.left(1).trimmed()) : 0;
}

std::optional<Decimal> VRATKSLEVU(const Unit& unit, const QString& type, const QString& partner,
                                  const QString& commodity, Date date) {
    if (type == u"NE")
        return std::nullopt;
    const std::optional<Record> row = commodityTerms(unit, partner, {commodity, type + "CISL"}, date);
    return row ? std::optional((*row)[skkosl::sleva]) : std::nullopt;
}

} // namespace tavelorn
