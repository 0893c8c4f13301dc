#pragma once

#include "cards/tools/stock_taking.h"

namespace tavelorn {

/// What one count of a location on a day writes off into consumption.
struct ConsumptionWriteOff {
    QString location;
    /// The stock-taking day.
    Date day;
    /// Counted by code or order (`INVKOD`): booked on the day itself.
    bool byCode = false;
    /// The document of an earlier write-off of the same window that this one adds its lines to; empty for
    /// a new one.
    DocumentNumber addTo;
    CountedList list;
};

/// How a write-off ended.
struct ConsumptionResult {
    /// False when it was refused, which the user was told of: nothing was written then.
    bool done = false;
    /// The document that the next write-off of the window adds to: the one saved, else `addTo` as it was.
    DocumentNumber document;
};

/// Books the differences of the count by one internal document of ID (the unit of the setting `JEDNAKT`,
/// else the first), on its booking day (`consumptionBookingDay`) under the working date, which is the
/// user's again afterwards, and never before the firm's accounting period, whose first day takes a count
/// that the rule would book into the year before; a user who keeps to today (`UDRZDATUM` of SY) has it
/// dated today, as any document he makes. Each shortfall an issue line at 1 a unit, each surplus, with `INVPRIJ`, a
/// receipt line at the item's average price. A new document takes its partner, cost centre, project and
/// account from the settings `PRIDVYPRKD`, `PRIDVYSTRE`, `PRIDVYPROJ` and `PRIDVYUCET` of ID, else from
/// the plant's defaults. Only once the document is saved, or when nothing differs, are the counts appended
/// to INVENTURY.TXT, the line of the run to INVSTDAT.TXT, and each counted item's stock state stamped with
/// the day and the user, so that a refused save leaves no sign of a stock-taking that was not booked.
ConsumptionResult writeOffIntoConsumption(const Unit& stock, const ConsumptionWriteOff& writeOff);

/// The count file's path, INVENTURY.TXT in the start folder.
QString countFile();

} // namespace tavelorn
