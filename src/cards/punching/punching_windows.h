#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaover` "Výsek": the cards punched out of the laminated sheets, those left unpunched and those
/// destroyed, with the processing and preparation time. The processing time is booked on the order as its
/// production and administrative overhead; with a task recipient, the punched cards are checked against what
/// the laminated sheets can give.
class stkorvaover : public stkorvabase {
public:
    explicit stkorvaover(const EntryCall& call);

    /// Cards that one laminated sheet gives.
    static constexpr int cardsPerSheet = 18;

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// The processing minutes booked on the order as production overhead at the window's location.
    Decimal bookedMinutes() const;
    void checkAgainstLamination();

    CountRows counts_;
    Decimal rezie0_, r0_, pripr_, pripr1_;
};

/// `stkorvaovys` "Výsek otvorů": the cards with holes punched and those destroyed, with the times. It moves no
/// stock and adds no line to the order.
class stkorvaovys : public stkorvabase {
public:
    explicit stkorvaovys(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    CountRows counts_;
};

} // namespace tavelorn
