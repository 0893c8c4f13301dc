#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

/// Moves the levels of the stock state, and the totals of the request's document.
void sumRequest(Books& books, const RowChange& request);
/// Moves what was received, what was issued and what is in stock.
void sumDelivery(Books& books, const RowChange& delivery);
/// Moves what is packed of a delivery.
void sumParcelItem(Books& books, const RowChange& item);

/// Moves the stock of the row's serial number.
void sumFifoRow(Books& books, const RowChange& row);
/// Moves what is expected to come or go under the row's serial number.
void sumSerialRow(Books& books, const RowChange& row);
/// Counts the states of an item's serial numbers anew when their tracking is switched on or off.
void recountSerialNumbers(Books& books, const RowChange& card);

} // namespace tavelorn
