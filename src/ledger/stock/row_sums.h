#pragma once

#include "ledger/stock/stock_run.h"

namespace tavelorn {

/// The value and the quantity of some FIFO rows, which the price rules share out.
struct Goods {
    Decimal value;
    Decimal quantity;

    /// Adds SKCENA and MNOZ of the row, turned for a sign of −1.
    void add(const Record& row, int sign = 1);
};

/// +1 for an issue, −1 for a receipt: the sign of a row in what a document consumed.
int consumedSign(const Record& row);

/// The FIFO rows whose key in `tag` begins with `key`, read at once, so that a rule may look up other rows
/// while it goes through them.
std::vector<Record> fifoRowsOf(StockRun& run, const QString& tag, const KeyPiece& key);

/// No FIFO row of these is still to be priced in this run.
bool allPriced(const StockRun& run, const std::vector<Record>& rows);

} // namespace tavelorn
