#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvantisk` "Tiskárna": one run of the print shop on an order, the good, destroyed and unprinted sheets
/// of the front and the back with the times. A save books the processing time as overhead and records the
/// run; its good-sheet records are what the spreading of the ink over the runs reads.
class stkorvantisk : public stkorvabase {
public:
    explicit stkorvantisk(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Decimal vysk_, rub_, nevysk_, nerub_, zvysk_, zrub_;
    Decimal vysk0_, rub0_, nevysk0_, nerub0_, zvysk0_, zrub0_;
    Decimal rezie0_, r0_, pripr_, pripr1_;
};

} // namespace tavelorn
