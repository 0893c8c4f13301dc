#pragma once

// The rod 5.50 mm of grade C9D in its pickled and its unpickled batch, as the wire stock tests buy and sell
// it.

#include "support/bookkeeper.h"

namespace tavelorn {

const QString rod = "V0550C9D";
const QString pickled = "C9D       |M |  |  |";
const QString unpickled = "C9D       |  |  |  |";

/// A line of the code at 20 a kg, its whole weight in one batch.
inline Line batchOf(const QString& code, Decimal weight, const QString& batch) {
    return {.kod = code, .mnoz = weight, .price = 20, .serialNumbers = {batch}, .serialForWhole = true};
}

} // namespace tavelorn
