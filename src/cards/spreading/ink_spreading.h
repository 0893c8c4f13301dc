#pragma once

#include "cards/tools/stock_taking.h"

namespace tavelorn {

/// The offset inks of a spreading: the CMY item that every counted ink is assembled into, and PANTONE.
struct InkItems {
    QString cmy = "04OE002C00";
    QString pantone = "04OP002C00";
};

/// Whether an item is an offset ink that the ink stock-taking lists.
bool isOffsetInk(const QString& code);

/// The colour-sheets that one production order was printed with on one day.
struct ColourSheets {
    DocumentNumber order;
    Date day;
    Decimal cmy;
    Decimal pantone;
};

/// The orders' colour-sheets of the period at the print location of `location` ("TD", else "TI"): before
/// May 2009 from the print counters by the colour kind of each side, since from the screens of the print
/// records, whose location decides the kind. Sides count by the order's product: both for KP, KI and PT,
/// the front for KS, none for the others.
std::vector<ColourSheets> printedSheets(const Unit& stock, const Period& period);

/// The ink spreading of a period, booked on the working date: every counted shortfall of the list is issued
/// into the CMY item by one assembly, and the CMY and PANTONE amounts are then issued onto the orders by
/// their colour-sheets, each order's share rounded on its own. False, after telling the user, when the
/// assembly was refused: nothing is then issued onto the orders.
bool spreadInks(const Unit& stock, const CountedList& list, const Period& period, const InkItems& inks);

} // namespace tavelorn
