/*
 * Rounds amounts and applies discounts; CENA and CCENA go through ZAOKR, whereas SLEVACENY leaves
 * rounding to its caller.
 */
#include "pricing/amounts/rounding.h"

namespace tavelorn {

Decimal ZAOKR(Decimal number, Decimal places, const QString& mode) {
    const Rounding way = mode == u"N" ? Rounding::Up : mode == u"D" ? Rounding::Down : Rounding::Nearest;
    // With 0.5 places, 13 is doubled to 26, rounded to tens as 30 and halved to 15.
    if (!places.isWhole()) {
        // A step of five is a step of ten of the doubled number.
        return (number * 2).rounded(places.toInt() - 1, way) / 2;
    }
    const bool knownMode = way != Rounding::Nearest || mode == u"R";
    return number.rounded(places.toInt() + (knownMode ? 0 : 2), way);
}

Decimal CENA(Decimal unitPrice, Decimal quantity, Decimal discount, Decimal places) {
    return ZAOKR(SLEVACENY(unitPrice * quantity, true, discount), places);
}

Decimal CCENA(Decimal amount, Decimal quantity, Decimal discount, Decimal places) {
    // An amount of 180 for 2 pieces at 10 % gives 180 * 100 / 180 = 100 a piece.
    const Decimal divisor = (100 - discount) * quantity;
    return divisor.isZero() ? Decimal() : ZAOKR(amount * 100 / divisor, places);
}

Decimal SLEVACENY(Decimal amount, bool discounted, Decimal discount) {
    return discounted ? amount * (100 - discount) / 100 : amount;
}

} // namespace tavelorn
