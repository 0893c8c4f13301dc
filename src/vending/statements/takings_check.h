#pragma once

#include "platform/values/record.h"

#include <optional>
#include <vector>

namespace tavelorn {

/// The mean price of a machine's drinks (`VRATPRUMCENU`): of its price list row, the mean of the prices that
/// are not empty.
Decimal VRATPRUMCENU(const Record& priceList);

/// The figures of the takings check of a statement line.
struct TakingsCheck {
    Decimal takings;      ///< as entered
    Decimal tokenPrice;   ///< T
    Decimal averagePrice; ///< P
    Decimal tokens;       ///< Z, since the last statement with takings
    Decimal counter;      ///< A
    Decimal
        previousCounter;  ///< A0, of the last statement with takings, else the reading before the first one
    Decimal testImpulses; ///< O, since then
};

/// Nothing when the line's statement is not saved yet or its machine has no price list.
std::optional<TakingsCheck> checkTakings(const QString& doklad, const QString& machine,
                                         const QString& partner, Decimal takings);
/// The nine lines of the box "Informace".
QString takingsText(const TakingsCheck& check);

/// Shows the check of a line's takings, when there is one (`vykaztrzba`).
void KONTROLATRZBY(const QString& doklad, const QString& machine, const QString& partner, Decimal takings);

} // namespace tavelorn
