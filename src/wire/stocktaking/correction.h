#pragma once

#include "wire/stocktaking/count_list.h"

namespace tavelorn {

/// The day that a stock-taking of day D is booked on: 31 December after the 26th of December, D itself
/// after the 15th, else the last day of the month before.
Date postingDate(Date stockTakingDay);

/// The batch text of a stock-taking receipt for a row counted under `spec`, by the kind and location: the
/// correction batch of a shortfall that no layer covers, or the batch of a surplus.
QString receiptBatchText(const CountRequest& request, const QString& spec, bool correction);

/// A batch that an issue of a shortfall takes.
struct TakenBatch {
    QString text;
    Decimal quantity;
};

/// Books the differences of the list as internal documents of the first unit of ID, on the posting day:
/// an issue of each shortfall from the matching FIFO layers dated on or before D, a correction receipt of
/// what no layer covers (on the day, so that the issue can draw on it), and a receipt of each
/// surplus. Before anything is written the day, the location, the firm's period, the unit and every
/// document's checks are tried, and a refusal is told, with nothing written. Then the audit line, the
/// counts kept and the history run are written and the documents saved, the correction receipt only
/// together with its issue. True when everything was saved.
bool carryOutStockTaking(const Unit& stock, const CountRequest& request, std::vector<CountRow> rows);

} // namespace tavelorn
