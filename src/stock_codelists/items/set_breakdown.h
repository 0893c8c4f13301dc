#pragma once

#include "core/context/unit.h"
#include "platform/values/decimal.h"

namespace tavelorn {

/// A live row of a set's breakdown (`SKVKUS`).
struct SetComponent {
    QString type; ///< "SK" a stock item, otherwise a work item
    QString code;
    Decimal quantity; ///< in one set
};

/// The components of the set, in the order of the breakdown.
std::vector<SetComponent> setComponents(const Unit& unit, const QString& set);

/// Whether the code is a set of the stock item list, one that has a breakdown (`rozklad`).
bool isSet(const Unit& unit, const QString& code);

} // namespace tavelorn
