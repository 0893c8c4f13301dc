#pragma once

#include "cards/records/operation_records.h"
#include "cards/records/order_lines.h"

#include <functional>

namespace tavelorn {

/// All that one save of an entry window writes for one production order.
struct OperationSave {
    DocumentNumber order;
    /// The window's location, which its lines leave and enter.
    QString location;
    OperationEntry records;
    std::vector<PrintRun> printRuns;
    /// Adds the save's lines to the order; it runs inside the save, so that what it reads of prices and free
    /// stock is what the lines are written against. None adds no line.
    std::function<void(OrderLines&)> lines;
    /// The order's run (KSSEST) becomes this, where the operation decides it; none leaves it.
    std::optional<Decimal> run;
    /// The lines are delivered at once, whatever the location's, the unit's and the user's settings say.
    bool deliversAtOnce = false;
    /// A line that is delivered at once, and whose goods its location has not, refuses the whole save: it
    /// would wait there as an issue that was never made. A save that only releases goods for their issue
    /// later takes false, and such a line waits.
    bool deliversWhole = true;
};

/// How a save ended.
struct OperationOutcome {
    enum State {
        Saved,
        NoOrder, ///< the order is not among the headers; nothing was written
        Refused, ///< a line was refused, and so nothing was written
        Failed,  ///< the store failed a write, and so nothing was written; the user has been told why
    };
    State state = NoOrder;
    /// The lines that were refused, "Nepodařilo se přidat TI ODPADPLAST1", each with its reason after ": ".
    QStringList refusedLines;
    /// The rows appended to the records.
    int records = 0;
    /// The keys that the order's new lines were stored under, by their keys in the copy.
    std::map<QString, QString> newKeys;

    bool saved() const { return state == Saved; }
};

/// Writes the records, the print runs and the order's lines of one save in one guarded transaction: all of
/// it or nothing. A line that the order's rules refuse refuses the whole save, so that the window keeps its
/// entries and a second attempt does not count the records twice; so does a line that its location would
/// deliver at once and has not the goods for, which would otherwise wait there and hold the order up. A write
/// that the store fails takes the whole save back in the same way. The user is told of the refused line, or
/// of the failure, as soon as no transaction is open.
OperationOutcome saveOperation(const Unit& unit, const OperationSave& save);

} // namespace tavelorn
