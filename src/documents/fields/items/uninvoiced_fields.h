#pragma once

#include "documents/fields/item_control.h"

namespace tavelorn {

// What of an order or service item is not invoiced yet. The windows place the amounts disabled; the rights
// UPRAVADCEN and UPRAVADPH let them be typed, and the line then follows.

/// `neuctcelk`: the total with VAT not invoiced, shown only.
class polneuctcelk : public ShownItemBox {
public:
    polneuctcelk();

protected:
    Value shown() const override;
    void onPlaced() override;
};

/// An amount not invoiced that only a right lets be typed; its mask groups the thousands only while it is
/// shown.
class UninvoicedAmount : public ShownItemBox {
protected:
    UninvoicedAmount();
    void enableWithRight(const QString& right);
    void onRefresh() override;

private:
    std::optional<bool> typedMask_;
};

/// `neuctcena`: the amount without VAT not invoiced. Every leaving prices the line anew from it, and it
/// keeps no entry memory.
class polneuctcena : public UninvoicedAmount {
protected:
    Value shown() const override;
    void onPlaced() override;
    void onEnter() override { TextBox::onEnter(); }
    Verdict check() override;
};

/// `neuctdph`: the VAT not invoiced.
class polneuctdph : public UninvoicedAmount {
protected:
    Value shown() const override;
    void onPlaced() override;
    Verdict check() override;
};

/// `neuctmn`: the quantity not invoiced, checked by its hook (V_NEUCTMN) with the item window's path.
class polneuctmn : public ShownItemBox {
public:
    polneuctmn();

protected:
    Value shown() const override;
    Verdict check() override;
    void onLeave() override;
};

} // namespace tavelorn
