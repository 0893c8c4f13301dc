#pragma once

#include "platform/values/decimal.h"

namespace tavelorn {

/// Rounds as units, currencies and VAT codes are set to.
///
/// Whole `places` are decimal places, negative ones tens and hundreds. A half means a step of five: 0.5
/// rounds to fives, 1.5 to halves, -1.5 to fifties. The mode is "R" to the nearest, "N" away from zero or "D"
/// towards it; any other rounds to the nearest and, with whole places, keeps two decimals more.
Decimal ZAOKR(Decimal number, Decimal places, const QString& mode = "R");

/// The amount of a line. The discount is in percent; a negative one is a surcharge.
Decimal CENA(Decimal unitPrice, Decimal quantity, Decimal discount, Decimal places = 2);

/// The unit price behind the amount of a line; 0 when there is no quantity or the line is given away.
Decimal CCENA(Decimal amount, Decimal quantity, Decimal discount, Decimal places = 2);

/// The amount less the discount if that applies, not rounded.
Decimal SLEVACENY(Decimal amount, bool discounted, Decimal discount);

} // namespace tavelorn
