#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// The received invoice, and the credit note from a supplier: the supplier with the number of its own
/// invoice, the payment to the supplier's account, the recipient and the other data on four pages above the
/// items, with the accompanying costs of the purchase spread into the value of the goods.
class fpdoklad01 : public TradeDocument {
public:
    explicit fpdoklad01(const DocumentCall& call);

    /// The checks and steps of every received invoice, for a save without a window too.
    static DocumentSaving invoiceSaving();

private:
    QString polclass() const override { return "FPPOL"; }
    QString issueDateCaption() const override { return "Datum přijetí"; }
    Layout headerPages() override;
    DocumentSaving saving() const override { return invoiceSaving(); }
    Layout actions() override;
    QString akceCaption() const override { return "A\\<kce"; }
    void akce() override;
    bool offersAction() const override;
    bool showsCreator() const override { return false; }

    Layout supplierPage();
    Layout paymentPage();
    Layout recipientPage();
    Layout otherPage();
    void nactinova() override;
    Control& costsField();
    Control& locationField();

    /// The supplier's number is not that of another invoice of the supplier in this unit, and gives an empty
    /// variable symbol its digits.
    Verdict takeSupplierNumber();
    Verdict takeSupplierDate();
    Verdict takePaymentType();
    Verdict takeCosts();
    /// The supplier's account in its three domestic parts, not as free text.
    bool domesticAccount();
    void takeDomesticAccount();
    Value bankName();

    /// The total of accompanying costs as typed, until it is spread.
    std::optional<Value> typedCosts_;
};

/// The supplier's invoice number is not used by another document of the unit for the same supplier: 0, or
/// -1 after DOKLAD 8 named that document.
int checkSupplierNumber(EditedDocument& document);

} // namespace tavelorn
