#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvabaleni` "Balení karet": the cards packed for an order, the packing tape and the leaflets wasted,
/// the leaflets packed with the cards, with the times; the tape used, 0.2 m a card and what was wasted, is
/// issued to the order from the packing room. In the assistant's mode it records only the cards that the
/// assistant packed.
class stkorvabaleni : public stkorvabase {
public:
    explicit stkorvabaleni(const EntryCall& call);

    /// Metres of tape that one packed card takes.
    static Decimal tapePerCard() { return Decimal::fromScaled(2, 1); }

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;
    void opened() override;

    /// The assistant's mode switched: what was entered goes, and the totals are those of the mode.
    void switchMode();
    /// The records of the save: the assistant's cards alone, or all that the packing counts with its time.
    OperationSave prepared() const;

    QString kovol_, kovolpopis_;
    Decimal sit0_, sit1_, podp_, podp1_, let0_, let1_, odpl_, odpl1_, rezie0_, rezie1_, pripr_, pripr1_;
    bool letaky_ = false;
    bool pomoc_ = false;
};

} // namespace tavelorn
