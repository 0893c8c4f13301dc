#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The unfinished orders of the unit whose S/N is `serial`, in number order.
std::vector<DocumentNumber> openOrdersOfSerial(const Unit& unit, const QString& serial);

/// Records in VYSKUP that the unit's unfinished orders of this S/N belong together: a row for each ordered
/// pair of two of them that has none yet, so that n orders have n × (n − 1) rows. Nothing for fewer than two.
/// Answers the rows it added.
int groupOrdersOfSerial(const Unit& unit, const QString& serial);

} // namespace tavelorn
