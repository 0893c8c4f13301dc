#pragma once

#include "core/access/rights.h"
#include "trade/direct_sale/keypad.h"

namespace tavelorn {

/// The change to give after a sale paid in cash (`pocitadlo`): the amount due, the cash received, typed or
/// entered on the keys, and what is left to return. It writes nothing.
class pocitadlo : public Window {
public:
    /// After a save of a document of that module and unit, whose settings lay the window out.
    pocitadlo(Decimal amount, QString module, QString unit);

    /// Works out the change of the cash received; what the received-cash field does when it is confirmed.
    void confirm();
    Decimal vratit() const { return vratit_; }

private:
    Layout layout() override;
    bool init() override;
    /// The unit of the document just saved: its layout, its zoom and its command.
    RightPlace place() const;
    /// The unit of the direct sale that the cashier works in, whose procedure is told of each change.
    RightPlace directSale() const;
    void zoom();

    Decimal zaplatit_;
    QString module_;
    QString unit_;
    Decimal prijato_;
    Decimal vratit_;
    Keypad keypad_{*this};
};

} // namespace tavelorn
