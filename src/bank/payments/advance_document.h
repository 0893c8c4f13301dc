#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// The advance: what a partner is asked to pay in advance, or what the firm is to pay, with its due date,
/// symbols and the bank account to be used. The payments that name it keep what was received on it and what
/// a payment transfer used of it; the window only shows them.
class zadoklad01 : public TradeDocument {
public:
    explicit zadoklad01(const DocumentCall& call);

    /// The checks and steps of an advance, for a save without a window too: the amount asked is the
    /// advance's amount, and a new advance without a variable symbol takes its unit and serial
    /// (`pridejvetu`).
    static DocumentSaving advanceSaving();

private:
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override { return advanceSaving(); }
    void nactinova() override;

    Layout partnerAndPayment();
    Layout bankAndSymbols();
    Layout stateOfAdvance();
    Control& accountField();
    Control& bankCodeField();
    /// On an advance that the firm pays, the partner's document number gives an empty variable symbol.
    void symbolFromPartnerDocument();
};

/// The variable symbol that a partner's document number gives: its digits in their order, as many as fit.
QString symbolOfDigits(const QString& text, int width = 10);

} // namespace tavelorn
