/*
 * Reads FIFO rows by key and sums or tests them for the price rules, with receipts and issues told
 * apart by SKSTR.
 */
#include "ledger/stock/row_sums.h"

#include "handles/skrohb.h"

#include <algorithm>

namespace tavelorn {

void Goods::add(const Record& row, int sign) {
    value += sign * row[skrohb::skcena];
    quantity += sign * row[skrohb::mnoz];
}

int consumedSign(const Record& row) {
    return row[skrohb::skstr] ? -1 : 1;
}

std::vector<Record> fifoRowsOf(StockRun& run, const QString& tag, const KeyPiece& key) {
    return run.fifoRows(tag).between({key}, {key}).records();
}

bool allPriced(const StockRun& run, const std::vector<Record>& rows) {
    // An empty list counts as priced, so a document without rows holds nothing up.
    return std::ranges::all_of(rows, [&run](const Record& row) { return run.isPriced(row); });
}

} // namespace tavelorn
