#pragma once

#include "platform/values/decimal.h"

#include <QString>

namespace tavelorn::wirecode {

// The few elements of a wire code that the statement pages build and read.

/// The diameter in millimetres times 100 as four digits: 5.50 gives "0550".
QString diameterField(Decimal diameter);
/// Positions 2 to 5 of a code read back as millimetres.
Decimal diameterOf(const QString& code);
/// The text without any blank, as each element of a code is taken.
QString withoutBlanks(const QString& text);

} // namespace tavelorn::wirecode
