#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The serial numbers of the imported items that issue serial-numbered goods, against the local stock of
/// numbers. `key` is the field that ties serial rows to items.
///
/// Checking (`correct` false): false when an item asks of one of its numbers more than the open receipt
/// layers of its location still hold. Then the save issues from any layer instead.
///
/// Correcting (`correct`, the setting KSKCENY of SK): the rows are put right and the answer is true. Rows of
/// one number next to each other become one; a number that the location does not have goes, and a row is cut
/// to what is left of its number. Where a row was cut, the rest is filled with other numbers in stock, the
/// dearest that cost less than the item's price first, then the cheapest. What one item takes is no longer
/// there for the next. While no item of the document has found stock of numbers, the rows stay as they came.
bool KONTRVYDAVANESN(const Unit& unit, Cursor& items, Cursor& serials, const QString& key, bool correct);

} // namespace tavelorn
