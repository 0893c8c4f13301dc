/*
 * Subtracts the issue levels one after another, so each later figure starts from the one before
 * it.
 */
#include "documents/stock/stock_figures.h"

#include "core/context/unit.h"
#include "handles/skstlo.h"

namespace tavelorn {

StockFigures stockFigures(const Record& state) {
    if (!state.has(skstlo::stav))
        return {};
    // With 10 on hand, 2 permitted, 1 blocked, 3 reserved and 5 ordered, the figures are 10, 7, 4
    // and -1; nothing stops them at zero.
    StockFigures figures;
    figures.actual = state[skstlo::stav];
    figures.available = figures.actual - state[skstlo::povvyd] - state[skstlo::blkvyd];
    figures.free = figures.available - state[skstlo::rezvyd];
    figures.surplus = figures.free - state[skstlo::objvyd];
    return figures;
}

StockFigures stockFigures(const Unit& unit, const QString& location, const QString& code) {
    Cursor state = unit.open(skstlo::table, "kod");
    return state.seek(location, code) ? stockFigures(state.record()) : StockFigures{};
}

} // namespace tavelorn
