#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

// How a change of each row moves the ledger lines of documents with items.

void postHeader(Books& books, const RowChange& header);
void postItem(Books& books, const RowChange& item);
void postTravelItem(Books& books, const RowChange& item);
void postFifoRow(Books& books, const RowChange& row);

} // namespace tavelorn
