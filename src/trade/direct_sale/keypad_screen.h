#pragma once

#include "trade/direct_sale/direct_sale_document.h"
#include "trade/direct_sale/keypad.h"

namespace tavelorn {

/// The counter screen for a touch screen or a mouse alone: tall rows of goods, the keypad that writes into
/// the code, the quantity or the document discount, whichever had the focus last, the direction, the totals
/// and the rounding box. What the screen leaves out keeps the values that the unit gives a new header.
class ppdoklad03 : public DirectSaleDocument {
public:
    explicit ppdoklad03(const DocumentCall& call);

    Keypad& keypad() { return keypad_; }

private:
    Layout layout() override;
    Layout headerPages() override;
    Layout totals() override { return runningTotals(); }
    bool initmodul() override;
    bool offersAction() const override { return false; }

    Keypad keypad_{*this};
};

} // namespace tavelorn
