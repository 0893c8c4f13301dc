#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Unit;

/// What the stock of an item at a location is, from its row of SKSTLO. Only the issue side lowers it: what
/// receipts have on their levels is only expected.
struct StockFigures {
    Decimal actual;    ///< "Skutečné": on hand
    Decimal available; ///< "K dispozici": less what issues have blocked and permitted
    Decimal free;      ///< "Volné": less what they have reserved too
    Decimal surplus;   ///< "Nadbytečné": less what they have ordered too
};

/// The figures of a row of SKSTLO; all 0 for a blank row.
StockFigures stockFigures(const Record& state);
/// The same for the item at the location; all 0 when it has no row there.
StockFigures stockFigures(const Unit& unit, const QString& location, const QString& code);

} // namespace tavelorn
