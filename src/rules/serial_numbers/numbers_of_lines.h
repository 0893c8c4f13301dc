#pragma once

#include "rules/books.h"
#include "rules/fifo/portions.h"
#include "rules/row_change.h"

namespace tavelorn {

// Which goods a line gives up and which it takes on. The numbers are those that the working copy has for the
// line. When it has none, only the quantity changes, and a rise takes the numbers that the request names.

PortionChange goodsOfItem(Books& books, const RowChange& item);
PortionChange goodsOfDelivery(Books& books, const RowChange& delivery);

} // namespace tavelorn
