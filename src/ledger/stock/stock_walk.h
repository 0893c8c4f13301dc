#pragma once

#include "core/writes/guarded_transaction.h"
#include "ledger/stock/stock_run.h"

#include <chrono>

namespace tavelorn {

class sybott;

/// The passes of a run over the unit's FIFO rows in the order of their delivery items, until a pass prices
/// nothing more; then the layers take over what the issues left of them in the run.
class StockWalk {
public:
    StockWalk(StockRun& run, sybott& progress);

    /// Answers how many rows stay pending.
    int walk();
    /// A row or a step failed and was passed over; only with `inblokchyby`.
    bool failed() const { return failed_; }

private:
    /// Rows that carry the new stamp from nine runs ago must not pass for priced.
    void forgetOldStamp();
    int countPending();
    void runPass(int pending);
    void visit();
    Pricing price();
    Pricing priceLinked();
    /// The rows that no pass could price, for whoever looks into why.
    void copyPending();
    void settleLayers();
    void spreadValues();
    /// Runs one step; with `inblokchyby` a failure is logged and the run goes on.
    void guarded(const QString& what, const std::function<void()>& step);

    // The batch: rows are written in a transaction of several, each row in one of its own inside it, so that
    // the stamp and the commit that a transaction costs are shared.

    /// Begins the batch unless one is open.
    void beginBatch();
    /// Commits the batch once it has held the firm's write lock long enough, or has rows enough.
    void commitFullBatch();
    /// Commits the open batch, if any; when that fails, all of it is undone.
    void commitBatch();
    void abandonBatch();

    StockRun& run_;
    sybott& progress_;
    bool failed_ = false;
    std::optional<GuardedTransaction> batch_;
    int batchRows_ = 0;
    std::chrono::steady_clock::time_point batchBegun_;
};

} // namespace tavelorn
