#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// The LS document (`lsdoklad01`): a customer's order with the payer, a recipient of its own, the payment
/// with the requested advance and the bank paid to, over request items; no reservations or actions of its
/// own. It is the fallback of every layout of module LS.
class lsdoklad01 : public TradeDocument {
public:
    explicit lsdoklad01(const DocumentCall& call);

    /// The requested advance in percent of the total (`procenta`), as the page "Platba" shows and takes it.
    Decimal procenta = 0;

    /// A new document without a variable symbol takes the unit and serial of its number, in the
    /// transaction of its header.
    static DocumentSaving lsSaving();

private:
    QString polclass() const override { return "OPPOL"; }
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override { return lsSaving(); }
    bool showsCreator() const override { return false; }
    void nactinova() override;
    void nactidata() override;

    Layout payerPage();
    Layout paymentPage();
    Layout recipientPage();
    Layout otherPage();
    Layout advanceRows();
    /// The document total that the percentage is of: running while edited, else as stored.
    Decimal total();
    void showPercent();
    Verdict takePercent();
};

} // namespace tavelorn
