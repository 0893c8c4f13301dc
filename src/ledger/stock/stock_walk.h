#pragma once

#include "ledger/stock/stock_run.h"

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

    StockRun& run_;
    sybott& progress_;
    bool failed_ = false;
};

} // namespace tavelorn
