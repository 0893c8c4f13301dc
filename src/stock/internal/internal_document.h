#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// The internal receipt or issue (`iddoklad01`): priced goods received into locations or issued from them
/// for a partner, with VAT and posting accounts, and posted to the ledger.
class iddoklad01 : public TradeDocument {
public:
    explicit iddoklad01(const DocumentCall& call);

    /// The checks and steps of every internal document, for a save without a window too.
    static DocumentSaving internalSaving();

    /// A receipt, else an issue (`skstr`).
    bool receipt() const;

protected:
    Control& accountField();

private:
    QString polclass() const override { return "IDPOL"; }
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override { return internalSaving(); }
    QString akceCaption() const override;
    void akce() override;
    bool offersAction() const override;
    bool mayAct() const override;
    QString captionText() const override;

    /// Every live row takes the header's account.
    void postRowsTo(const QString& account);
    void fromOrder();
};

} // namespace tavelorn
