#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvadoba` "Zadání doby zpracování": the minutes spent preparing an order's print data for the
/// customer, in DTP and in trade, the proofs and whether a verification proof was made. The minutes are
/// booked on the order as its production and administrative overhead; when the customer's minutes of the
/// whole project come to more hours than the document the cards were ordered by includes, the excess is
/// charged on that document as DTP work.
class stkorvadoba : public stkorvabase {
public:
    explicit stkorvadoba(const EntryCall& call);

    /// The work item by which the customer pays DTP hours.
    static inline const QString koddtp = "1-016";

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Decimal rezie0_, rezie1_, dtp0_, dtp1_, obch0_, obch1_, kor0_, kor1_;
    bool okor_ = false;
};

} // namespace tavelorn
