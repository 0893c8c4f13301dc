#pragma once

#include "platform/values/decimal.h"

namespace tavelorn {

// Bytes are held as text of code page 1250, the way formulas hold them.

/// The code of the first character as two hexadecimal digits.
QString ASCHEX(const QString& character);
/// The bytes read as an unsigned number, the least significant first.
Decimal HEXDEC(const QString& bytes);
/// The reverse, in four bytes when `count` is 4 and otherwise in two.
QString DECHEX(Decimal number, int count);

} // namespace tavelorn
