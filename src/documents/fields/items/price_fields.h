#pragma once

#include "documents/fields/item_control.h"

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
class poldcenabez : public ShownItemBox {
public:
    poldcenabez();

protected:
    Value shown() const override;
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
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;
    void onLeave() override;

private:
    void keepBases();

    bool totalsStay_ = false; // sdph
    Decimal documentBase_;
    Decimal homeBase_;
};

/// `cena`: the total with VAT in the home currency, for a document in another one.
class polcena : public ItemTextBox {
public:
    polcena();

protected:
    void onPlaced() override;
    Verdict check() override;
};

/// `cenabez`: the home total without VAT.
class polcenabez : public ShownItemBox {
public:
    polcenabez();

protected:
    Value shown() const override;
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;
};

/// `cenadph`: the VAT in the home currency; typed net, the home total follows.
class polcenadph : public ItemTextBox {
public:
    polcenadph();

protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;
    void onLeave() override;

private:
    bool totalsStay_ = false;
    Decimal homeBase_;
};

/// `ucjcena`: the unit price in the home currency.
class polucjcena : public ShownItemBox {
public:
    polucjcena();

protected:
    Value shown() const override;
    void onPlaced() override;
    Verdict check() override;
};

/// `skcena`: the stock value of the line, shown only.
class polskcena : public TextBox {
public:
    polskcena();
};

/// `dn`: what a received stock line costs beyond its price.
class poldn : public ShownItemBox {
public:
    poldn();

protected:
    Value shown() const override;
    void onPlaced() override;
    Verdict check() override;
};

} // namespace tavelorn
