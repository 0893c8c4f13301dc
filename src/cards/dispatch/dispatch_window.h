#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaexped` "Expedice karet": the finished cards of an order dispatched. The cards go out of the
/// order's product received into stock as the stock item of its first-quality cards, both lines under the
/// order's S/N, never more than the run together with what was dispatched before; the dispatch is recorded
/// (EXP-KART0), and the plant's program KORVAPOEXPED, where it has one, is told the order.
class stkorvaexped : public stkorvabase {
public:
    explicit stkorvaexped(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Verdict checkCount() const;
    /// The product received into stock moves the cards from what is expected to what is permitted, and
    /// the dispatch item goes out.
    void addDispatch(OrderLines& lines) const;
    void tellProgram() const;

    Decimal kart0_, kart01_;
};

} // namespace tavelorn
