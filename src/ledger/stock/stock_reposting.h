#pragma once

#include "ledger/stock/stock_run.h"

namespace tavelorn {

/// Prices every FIFO row of the stock unit `injedn` again (StockRun), logs each change of a value to DOUCT00
/// and DOUCT.TXT in the firm's folder and offers the text log at the end. Without a unit it lets the user
/// choose one of the firm's stock units. In the normal mode only a user with the exclusive status may run it,
/// and never two runs of one unit at once. With `inblokchyby` it answers whether every row was priced
/// without a failure; otherwise a failure goes to the caller.
bool DouctujSklad(Database& firm, const QString& injedn, const StockRunOptions& options = {});

} // namespace tavelorn
