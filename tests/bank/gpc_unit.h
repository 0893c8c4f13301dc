#pragma once

#include "bank/import/readers.h"

namespace tavelorn::bank {

/// An import into the unit of the GPC records' own account, 0-1234567890/0800 in crowns, its last statement
/// of 31 March 2026 closing at 10 000.
inline StatementImport gpcUnitImport() {
    StatementImport reading;
    reading.unit = {.prefix = 0,
                    .number = 1234567890,
                    .bankCode = 800,
                    .currency = "Kč",
                    .lastStatement = Date(2026, 3, 31),
                    .balance = Decimal(10000),
                    .homeBalance = Decimal(10000),
                    .workingDate = Date(2026, 4, 5)};
    return reading;
}

} // namespace tavelorn::bank
