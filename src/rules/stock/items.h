#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

/// An item that fulfils no stored request becomes direct: it names itself as its request.
void checkItem(Books& books, const RowWrite& write);

/// Counts the item as invoiced on its request, links it to the goods, and delivers them when the writer asks.
void followItem(Books& books, const RowChange& item);

} // namespace tavelorn
