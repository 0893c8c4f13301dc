#pragma once

#include "documents/fields/item_field.h"

namespace tavelorn {

// The price fields of an item window. They check and refill the line themselves; only the VAT field goes
// through its hook.

/// `djcena`: the unit price in the document's currency.
class poldjcena : public ItemTextBox {
public:
    poldjcena();

protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;

private:
    /// The price is for a distribution unit (`distdjcena`); once so, it stays.
    bool perDistributionUnit_ = false;
};

/// `dcena`: the line total with VAT in the document's currency.
class poldcena : public ItemTextBox {
public:
    poldcena();

protected:
    Verdict check() override;
};

/// `dcenabez`: the line total without VAT, which is no field of the item.
class poldcenabez : public ItemTextBox {
public:
    poldcenabez();

protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;
};

/// `dcenadph`: the VAT of the line. Typed net, the bases stay and the totals follow; with the window's
/// `bezdph`, the totals stay.
class poldcenadph : public ItemTextBox {
public:
    poldcenadph();

protected:
    void onEnter() override;
    Verdict check() override;
    void onLeave() override;

private:
    void keepBases();

    bool totalsStay_ = false; // sdph
    Decimal documentBase_;
    Decimal homeBase_;
};

} // namespace tavelorn
