#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvasito` "Spotřeba materiálu v rámci sita": one screen-printing run on an order, the good,
/// destroyed and unprinted sheets or cards of the front and the back, the times, the print type and the ink.
/// A save records the run as a print run and operation records, books the processing time as overhead, the
/// plastic of a clean-sheet run as an issue of the order's planned plastic, and the waste taken back. In the
/// assistant's mode it records only the cards of an assistant at packing.
class stkorvasito : public stkorvabase {
public:
    explicit stkorvasito(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// The operation of a run of the print type chosen, its codes under the type's suffix.
    Operation printing() const;
    /// The measure code of the printing mode, carrying the print type's suffix.
    QString code(const char* measure) const;
    /// The checks that refuse, or only warn of too few printed faces for the run.
    bool passesChecks();
    /// The list of the screen shop's inks, which writes the chosen one into the colour field.
    void showInks();
    /// The ink typed or chosen, with its description; another code opens the list.
    Verdict takeInk();
    void addPlasticIssues(OrderLines& lines) const;

    Decimal plic_, prub_, proz_, podp_, clic_, crub_;
    Decimal plic1_, prub1_, proz1_, podp1_, clic1_, crub1_;
    Decimal rezie0_, rezie1_, pripr_, pripr1_;
    int typtisku_ = 1;
    QString barva_, barvapopis_;
    bool pomoc_ = false;
};

} // namespace tavelorn
