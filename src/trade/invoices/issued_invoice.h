#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// The issued invoice, and the credit note to a customer: the payer, the recipient, the payment and the
/// other data on four pages above the items.
class fvdoklad01 : public TradeDocument {
public:
    explicit fvdoklad01(const DocumentCall& call);

    /// The checks and steps of every invoice, for a save without a window too.
    static DocumentSaving invoiceSaving();

private:
    QString polclass() const override { return "FVPOL"; }
    Layout headerPages() override;
    DocumentSaving saving() const override { return invoiceSaving(); }
    Layout actions() override;
    QString akceCaption() const override { return "A\\<kce"; }
    void akce() override;
    bool offersAction() const override;
    /// Who entered the invoice stands on the page "Ostatní".
    bool showsCreator() const override { return false; }

    Layout mainFields();
    Layout payerPage();
    Layout recipientPage();
    Layout paymentPage();
    Layout otherPage();
    void nactinova() override;
};

/// The taxable-supply date may be at most PHVYSTDAT days (14 when not set) before the date of issue.
int checkTaxDateGap(EditedDocument& document);

/// An empty variable symbol of a new invoice: the unit's VYRNOFCE, or the number without its module.
QString variableSymbolFor(const EditedDocument& document);

} // namespace tavelorn
