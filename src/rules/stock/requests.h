#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

namespace tavelorn {

/// Refuses a change that would contradict what was delivered or invoiced.
void checkRequest(Books& books, const RowWrite& write);
/// A cancelled row of a production takes its voucher with it.
void followRequest(Books& books, const RowChange& request);

/// A cursor that stands on the live request with this key.
std::optional<Cursor> findRequest(Books& books, const QString& key);
/// Whether a request or an item is of goods that are kept in stock.
bool isStock(const Record& line);
/// Whether the change puts other goods, another location or the other side on the line.
bool changesGoods(const RowChange& line);
/// Whether the table of items or deliveries has a live row for the request.
bool hasLiveRows(Books& books, TableStem table, const QString& request);

// Levels. A quantity is ordered, reserved, blocked, permitted or delivered, or it has no level yet.

/// Makes the quantity delivered, out of the highest levels; a negative one is permitted again.
void countAsDelivered(Record& request, Decimal quantity);
/// Lowers the levels by the quantity, the highest first as a delivery takes them, each at most to 0.
void lowerLevels(Record& request, Decimal quantity);
/// Permits up to this quantity more, out of the highest levels below.
void permit(Record& request, Decimal quantity);
/// Gives a request another quantity. More goes to the unit's default level; less comes from the lowest levels
/// first.
void resizeRequest(const Unit& unit, Record& request, Decimal quantity);

// The request of a direct item exists only for the item and its deliveries.

/// Gives it a quantity, all permitted but what is delivered, with its share of the amounts.
void resizeDirectRequest(Record& request, Decimal quantity);
/// Cuts it down to what is invoiced or delivered, and cancels it when nothing refers to it. Other requests
/// are left alone.
void trimDirectRequest(Books& books, Record& request);

} // namespace tavelorn
