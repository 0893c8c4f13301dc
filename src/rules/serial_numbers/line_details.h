#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

// Each of these stores the serial numbers and components that the working copies have for a line, under the
// line's final key. The numbers of items and deliveries normally come by way of their FIFO rows; in service
// mode, which makes none, they are stored here.

void storeRequestDetails(Books& books, const RowChange& request);
void storeItemDetails(Books& books, const RowChange& item);
void storeDeliveryDetails(Books& books, const RowChange& delivery);

} // namespace tavelorn
