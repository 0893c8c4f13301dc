#pragma once

#include "cards/tools/stock_taking.h"

namespace tavelorn {

/// Which items a stock-taking of one day lists to be counted.
enum class CountingMode {
    /// The location's items in stock, of the codes its line of INVENTURY.TXT gives.
    Location,
    /// Every item of the location whose code begins with the typed code, in stock or not, and every other
    /// stock item of that code at 0.
    Code,
    /// The stock items of an order, each once, whatever the location holds of them.
    Order,
};

/// What a stock-taking write-off into consumption counts.
struct CountingRequest {
    CountingMode mode = CountingMode::Location;
    QString location;
    /// The day whose book quantities are listed: what the location held at its end.
    Date day;
    /// The start of the codes of the code mode; empty for all.
    QString code;
    /// The start of the order's number of the order mode.
    QString order;
    /// Only inks (codes beginning with 04 or 06) in the location mode, whatever INVENTURY.TXT says.
    bool inksOnly = false;
};

/// The items to be counted, in code order, each with what the books hold of it at the location and its
/// description (its code where the stock list lacks it). An empty location lists nothing.
CountedList countingList(const Unit& stock, const CountingRequest& request);

/// The day a stock-taking of `day` is booked on. Counted by code, the day itself. Otherwise a count
/// after the 26th of December closes the year on its last day, one after the 15th stays on its day, and
/// one in the first half of a month goes back to the last day of the month before.
Date consumptionBookingDay(Date day, bool byCode);

} // namespace tavelorn
