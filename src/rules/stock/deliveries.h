#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

/// Guards what is corrected and packed of the delivery, and decides whether it is a corrective one.
void checkDelivery(Books& books, const RowWrite& write);

/// Counts the quantity as delivered on the request, and moves the goods through the FIFO layers.
void followDelivery(Books& books, const RowChange& delivery);

} // namespace tavelorn
