#pragma once

#include "support/order_road.h"

namespace tavelorn::bench {

/// Gives a firm a long past of trips along the order's road, fast: one real trip is made, and the rows that
/// it appended to the tables of documents, items, FIFO layers and the ledger are written again and again
/// straight into the store, with later document numbers and keys of their own, in transactions that do not
/// wait for the disk. No rule runs for the copies, so stock states and the sums of units count only the
/// real trip; the counters of numbers are moved on past the copies. Answers the number of item rows that the
/// firm's documents then have.
int writeTrips(OrderRoad& road, int itemRows);

} // namespace tavelorn::bench
