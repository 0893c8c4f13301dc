#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// The received order (`opdoklad01`): what a customer has ordered, with the payer, the recipient, the payment
/// with the requested advance and the other data on four pages above the items, which later pass through the
/// reservation levels to delivery notes and invoices.
class opdoklad01 : public TradeDocument {
public:
    explicit opdoklad01(const DocumentCall& call);

    /// "Výpočet": the advance becomes what of the items is permitted or delivered.
    void vypocet();
    /// The requested advance in percent, as the page "Platba" shows and takes it.
    Decimal procento = 0;

protected:
    /// The issued order is this window with its differences; these are where it differs.
    virtual bool issued() const { return false; }
    virtual QString actionPopup() const { return "OPAKCE"; }
    virtual QString takeOverPopup() const { return "OPIMPAKCE"; }
    /// The base of the percentage: the total, or without its VAT under ZALBEZDPH.
    virtual Decimal advanceBase();
    /// The percentage follows the advance.
    virtual void showPercent();
    /// The advance follows a typed percentage.
    virtual Verdict takePercent();
    /// "Převzít" with a partner.
    virtual void takeOver();

    virtual Layout partnerPage();
    virtual Layout recipientPage();
    virtual Layout paymentPage();
    virtual Layout otherPage();
    virtual Layout pageFrame();
    /// The page "Platba", which shows the percentage anew as it comes to the front.
    Layout paymentPageFront();

    Layout mainFields();
    /// The requested advance, its percentage and what of it is open.
    Layout advanceRows(const QString& caption);
    /// The stock location among those open and granted (LOKPRIST).
    Control& locationField();
    Layout descriptionButtons();
    /// The running total that the percentage is of.
    Decimal total();

    QString polclass() const override { return issued() ? "OVPOL" : "OPPOL"; }
    Layout headerPages() override;
    DocumentSaving saving() const override;
    Layout actions() override;
    QString akceCaption() const override { return "A\\<kce"; }
    void akce() override;
    bool offersAction() const override;
    bool showsCreator() const override { return false; }
    void nactinova() override;
    void nactidata() override;
};

/// The issued order (`ovdoklad01`): what the firm orders from a supplier, whose bank account it pays to.
class ovdoklad01 : public opdoklad01 {
public:
    explicit ovdoklad01(const DocumentCall& call);

    /// Takes items over (`insdokl`) by the fill kind: none for another document's items, "MIN" or "CHYBI"
    /// for the stock to replenish, "ZPOZAD" for the requirements to cover.
    void fill(const QString& type, const QString& kind);

private:
    bool issued() const override { return true; }
    QString actionPopup() const override { return "OVAKCE"; }
    QString takeOverPopup() const override { return "OVIMPAKCE"; }
    Decimal advanceBase() override { return total(); }
    void showPercent() override;
    Verdict takePercent() override;
    void takeOver() override;

    Layout partnerPage() override;
    Layout recipientPage() override;
    Layout paymentPage() override;
    Layout otherPage() override;
    Layout pageFrame() override;

    bool domestic() const;
    /// A new intervention type goes to the items that had none or the one before (`SKP`).
    Verdict takeInterventionType();
    QString typeAtEntry_;
};

} // namespace tavelorn
