#pragma once

#include "cards/entry/entry_window.h"
#include "cards/printing/print_fields.h"

namespace tavelorn {

/// `stkorvatisk` "Spotřeba materiálu v rámci tisku": one pass of the offset press over an order's sheets, by
/// the counters of its front and back units at the start and the end, with the waste, the sheets put to
/// drying and the times. A save records the pass as a print run and operation records, and books the
/// processing time as overhead, the sheets of a clean-sheet pass as an issue of the planned material and the
/// waste taken back into stock.
class stkorvatisk : public stkorvabase {
public:
    explicit stkorvatisk(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// Front and back sheets of the pass, end counter less start counter.
    Decimal fronts() const { return pkons_ - ppocs_; }
    Decimal backs() const { return zkons_ - zpocs_; }
    /// Leaving a start counter carries it to the end counter while that is empty.
    void startCounterLeft(const Decimal& start, Decimal& end);
    /// The checks that refuse, or only warn of too few printed sheets for the run.
    bool passesChecks();
    /// The sheets of the order's clean-sheet passes net of their two-sided waste.
    void loadNetConsumption();

    OrderGuard guard_;
    Decimal rezie0_, ppocs_, pkons_, zpocs_, zkons_, psity_, zsity_, podp_, proz_, plic_, prub_;
    Decimal plic1_, prub1_, podp1_, proz1_, plic2_, prub2_, pripr_;
    int typtisku_ = 1;
};

} // namespace tavelorn
