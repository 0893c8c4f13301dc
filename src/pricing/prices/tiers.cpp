/*
 * Prices one unit by the tier its quantity falls in. tierOf picks the row, URCI_CENU supplies a
 * base price, and CENA receives that base with the tier's surcharge and steps, together with the
 * tier's own discount and rounding.
 */
#include "pricing/prices/tiers.h"

#include "handles/skctab.h"
#include "pricing/amounts/rounding.h"
#include "pricing/prices/applicable_rows.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

std::optional<Record> tierOf(const Unit& unit, const TierRequest& request) {
    Cursor tiers = unit.open(skctab::table, "kategorie");
    QString category = request.category;
    if (!request.variant.isEmpty() && !category.isEmpty()) {
        // Category "AB1" with variant "X9" asks for "ABX"; when no such category exists, "AB1"
        // stays in use.
        const QString variant = category.chopped(1) + request.variant.front();
        if (tiers.seek(variant))
            category = variant;
    }
    return rowAtThreshold(std::move(tiers), category, skctab::mnoz, request.quantity.abs());
}

Decimal priceOfSteps(const Record& tier, Decimal quantity) {
    if (tier[skctab::mnskok].isZero())
        return 0;
    const Decimal steps = (quantity.abs() - tier[skctab::mnoz]) / tier[skctab::mnskok];
    // Only whole steps count. From mnoz 10 with mnskok 5 and cnskok -2, a quantity of 23 makes 13
    // / 5 = 2.6, so 2 steps and -4.
    return steps.rounded(0, Rounding::Down) * tier[skctab::cnskok];
}

} // namespace

Decimal URCI_MN_CENU(const Unit& unit, const Card& card, const Terms& terms, const TierRequest& request) {
    const std::optional<Record> found = tierOf(unit, request);
    if (!found)
        return 0;
    const Record& tier = *found;

    Terms baseTerms = terms;
    // Must be empty before the base is priced: under the modifier "3" set below, a discount left
    // here would act as a mark-up.
    baseTerms.discount = {};
    // A mark-up of nothing on the list price: that is the column's price, unless the partner has its own.
    if (!tier[skctab::cena].isEmpty())
        baseTerms.priceType = {tier[skctab::cena], "3"};
    const Price base = URCI_CENU(unit, card, baseTerms, {.actionLocation = request.actionLocation});

    const Terms tierTerms{
        .date = terms.date,
        .discount = {tier[skctab::slevproc], DiscountKind(tier[skctab::slevsk]), tier[skctab::slevtyp]}};
    return CENA(base.amount + tier[skctab::prircena] + priceOfSteps(tier, request.quantity), 1,
                URCISLEV(unit, card, tierTerms, base), tier[skctab::zaokr]);
}

} // namespace tavelorn
