#pragma once

#include "documents/fields/item_control.h"
#include "platform/forms/controls/choices.h"

namespace tavelorn {

// The fields of the terms an item is priced under, and the document's discount.

/// `sleva`: the item's discount in percent.
class polsleva : public ItemTextBox {
public:
    polsleva();

protected:
    Verdict check() override;
};

/// `snc`: a surcharge a piece that the line's net price carries.
class polsnc : public ItemTextBox {
public:
    polsnc();

protected:
    Verdict check() override;
};

/// `dphkod`: the item's VAT code, from the codes usable on its side.
class poldphkod : public ItemComboBox {
public:
    poldphkod();

protected:
    Verdict check() override;
};

/// Whether the unit price includes VAT. The card decides until the user does, for as long as the item keeps
/// its code.
class polsdph : public CheckBox {
public:
    polsdph();

protected:
    void onPlaced() override;
    void onRefresh() override;
    Verdict check() override;

private:
    QString klic_;       // the type and code that the choice holds for
    bool zmena_ = false; // the user has chosen
};

/// The price level of the item's price list, which gives it its price.
class poltypceny : public ComboBox {
public:
    poltypceny();

protected:
    void onEnter() override;
    Verdict check() override;

private:
    Value puvodni_;
};

/// `doksleva`: the document's discount, or the surcharge of a price type that has a suffix. Every leaving
/// prices all items anew.
class dokslevproc : public TextBox {
public:
    dokslevproc();

protected:
    void onPlaced() override;
    Verdict check() override;
    void onLeave() override;

private:
    std::optional<Value> typed_;
};

} // namespace tavelorn
