#pragma once

#include "core/access/rights.h"
#include "trade/direct_sale/keypad.h"

namespace tavelorn {

/// The change to give after a sale paid in cash (`pocitadlo`): the amount due, the cash received, typed or
/// entered on the keys, and what is left to return. It writes nothing.
class pocitadlo : public Window {
public:
    explicit pocitadlo(Decimal amount);

    /// Works out the change of the cash received; what the received-cash field does when it is confirmed.
    void confirm();
    Decimal vratit() const { return vratit_; }

private:
    Layout layout() override;
    bool init() override;
    /// The unit of the direct sale that the cashier works in.
    RightPlace place() const;
    void zoom();

    Decimal zaplatit_;
    Decimal prijato_;
    Decimal vratit_;
    Keypad keypad_{*this};
};

} // namespace tavelorn
