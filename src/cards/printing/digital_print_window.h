#pragma once

#include "cards/entry/entry_window.h"
#include "cards/printing/print_fields.h"

namespace tavelorn {

/// `stkorvaindigo` "Spotřeba materiálu na tiskárně INDIGO": one run of the digital press, by its good front
/// and back sheets and its one-sided waste, with the times. A save records the run as a print run and
/// operation records, and books the processing time as overhead, the sheets and the waste of a clean-sheet
/// run as an issue of the planned material, and the waste taken back into stock.
class stkorvaindigo : public stkorvabase {
public:
    explicit stkorvaindigo(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    OrderGuard guard_;
    Decimal rezie0_, pkons_, zkons_, podp_, pripr_;
    Decimal rezie1_, pkons1_, zkons1_, podp1_, pripr1_;
    int typtisku_ = 1;
};

} // namespace tavelorn
