#pragma once

#include "maintenance/firms/units.h"

namespace tavelorn {

/// A sample firm brings its opening stock as the plain rows of an internal document, ID0100000000, numbered
/// as a year's carried stock is, so that it never meets the year's own numbers: its header names the account
/// that takes the counter entry, its lines the goods, quantities and values. The lines are saved here as new
/// ones, dated on the period's first day, so that they are received in FIFO layers and posted as any receipt
/// is, with the serial numbers that the sample gives them. A firm without that document is left as it is.
void receiveOpeningStock(Database& firm, const FirmPeriod& period);

/// A sample firm may bring documents whose items are requests, such as production orders with their planned
/// lines: each header with the plain rows of its lines. The lines are saved here as new ones of their
/// documents, dated on the period's first day, so that the stock levels they plan follow from them as from
/// any saved line.
void saveSampleOrders(Database& firm, const FirmPeriod& period);

} // namespace tavelorn
