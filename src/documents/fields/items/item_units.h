#pragma once

#include "documents/fields/edited_item.h"

namespace tavelorn {

// An item may be entered in a distribution unit, a box of several base units, in place of its base unit. The
// quantity in the base unit follows, and the quantity check of the item judges the result.

/// How many base units one distribution unit of the item holds, by its live row; nothing without one.
std::optional<Decimal> distributionFactor(const Unit& unit, const QString& code, const QString& measure);

/// The distribution unit chosen (`poldistjedn`), which the entry memory held before: the quantity becomes
/// the distribution quantity in base units, and is checked as a typed quantity would be. A line priced per
/// distribution unit takes the unit's price first. On false the entry memory keeps the previous unit.
bool acceptDistributionUnit(EditedItem& entry, bool perDistributionUnit);

/// The distribution quantity typed (`poldistmnoz`), against the entry memory. Under NEMENCENY the quantity
/// stays and only the prices are filled again, per distribution unit where the header's `prikno` is S3,
/// which then sets `perDistributionUnit` for good; under NEMENDMNOZ alone it is refused without a word.
bool acceptDistributionQuantity(EditedItem& entry, bool& perDistributionUnit);

/// A base unit chosen (`polmjedn`): the line returns to it from any distribution unit.
void takeBaseUnit(Record& item, const QString& measure);

} // namespace tavelorn
