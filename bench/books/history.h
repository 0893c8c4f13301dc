#pragma once

#include "support/bookkeeper.h"

namespace tavelorn::bench {

/// Gives a firm that has not traded yet a past of about that many invoice items, with their headers,
/// requests, deliveries, FIFO rows and ledger lines. The goods are bought and sold once, and the rows of that
/// are copied, which is many times faster than saving each document. The totals of units and states count
/// only the first.
void writeHistory(Bookkeeper& books, const std::vector<Line>& goods, int items);

} // namespace tavelorn::bench
