/*
 * Converts between an advance and its percentage of a base.
 */
#include "documents/fields/header/advance_percent.h"

namespace tavelorn {

Decimal advancePercent(Decimal advance, Decimal base) {
    if (base.isZero())
        return 0;
    return (100 * advance / base).rounded(2);
}

// With advance 333 of base 1000 (33.3 %), typing 33 gives none, typing 50 gives 500.
std::optional<Decimal> advanceForPercent(Decimal typed, Decimal advance, Decimal base) {
    if (base.isZero() || (typed - advancePercent(advance, base)).abs() <= Decimal(5) / 10)
        return std::nullopt;
    return (base * typed / 100).rounded(2);
}

} // namespace tavelorn
