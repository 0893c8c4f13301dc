/*
 * Works out what can still be issued of an item at a location and words it for messages. The
 * figure is computed from the stock row, while the unit of measure comes from the item's card.
 */
#include "core/look_ups/available_stock.h"

#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "platform/values/czech.h"

namespace tavelorn {

Decimal availableStock(const Unit& unit, const QString& location, const QString& code) {
    Cursor state = unit.open(skstlo::table, "kod");
    if (!state.seek(location, code))
        return {};
    // Not limited at zero: blocked and permitted issues may exceed the stock, and the caller then
    // sees a negative figure.
    return state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
}

QString quantityInUnit(Decimal quantity, const QString& unitOfMeasure) {
    // 12 shows no decimals, 12.25 two and 0.125 three; finer parts are not shown.
    const int decimals = quantity == quantity.rounded(0) ? 0 : quantity == quantity.rounded(2) ? 2 : 3;
    return (czech::number(quantity, decimals) + " " + unitOfMeasure.trimmed()).trimmed();
}

QString availabilityText(const Unit& unit, const QString& location, const QString& code, Decimal available,
                         const QString& batch) {
    Cursor cards = unit.open(skcisl::table, "kod");
    // An item without a card is told without a unit.
    const QString measure = cards.seek(code) ? cards[skcisl::mjedn] : QString();
    const QString drawn = batch.trimmed().isEmpty() ? QString() : ", provedení " + batch.simplified() + ",";
    // All four texts are filled in by one call, so a "%1" inside a code or a batch is not replaced
    // in turn. A negative quantity is told as 0.
    return QString("Zboží %1%2 na lokaci %3: k dispozici %4.")
        .arg(code.trimmed(), drawn, location.trimmed(),
             quantityInUnit(std::max(available, Decimal()), measure));
}

QString availabilityText(const Unit& unit, const QString& location, const QString& code) {
    return availabilityText(unit, location, code, availableStock(unit, location, code));
}

} // namespace tavelorn
