#pragma once

#include "bank/orders/offered_documents.h"
#include "documents/fields/header/document_picker.h"
#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// What the two layouts of the payment order share: an order to the firm's bank to pay one amount from its
/// own account, either of an open document of another module, chosen by module, unit and visible number or
/// by an account bound to a unit, or as a plain payment on a chosen account. Its header only; no items.
class PaymentOrder : public basedoklad {
public:
    PaymentOrder(const DocumentCall& call, OrderLayout layout);

    /// The working values of the paid document, shown to formulas under their own names.
    const PaidState& paid() const { return paid_; }
    /// The own account's balance as it was when the order was started or opened.
    Decimal zustatek() const { return balance_; }
    /// Computes the balance of the own account anew (`vratzust`), leaving this order out.
    void vratzust();
    /// Posts only the header line (`uctujdoklad`).
    bool uctujdoklad();

    // What the fields do when they are left; each answers whether the value stands.
    bool omoduleft();
    bool ojednnoleft();
    /// The paid document chosen by its number, or the number emptied.
    bool ocislodoklleft(const std::optional<Record>& chosen);
    bool ucelleft();
    bool prkodleft();
    bool devcastkaleft();

protected:
    QString idCaption() const override;
    QString numberCaption() const override { return "Číslo transakce"; }
    QString issueDateCaption() const override { return "Datum splatnosti"; }
    /// The due date has no checks of an issue date; it is the posting date too.
    QString issueDateClass() const override { return {}; }
    bool initmodul() override;

    /// The modules whose documents may be paid.
    Items modules() const;
    /// May be typed while the order is edited and, for the beneficiary's details under BLOKEDIT, not blocked.
    bool open(bool blockable) const;
    /// The paid document's fields: module, unit, visible number, its key and what is unpaid of it.
    Layout paidDocumentRows();
    Control& partnerField();
    Control& accountField();
    Control& amountField();
    Control& constantSymbolField(bool blockable);
    Control& openField(const QString& name, bool blockable, const QString& controlClass = {});
    /// The page of the payment type follows `LIDENT`, in a layout that has pages.
    virtual void showPaymentType() {}
    Layout accountParts();
    /// "Aktuální zůstatek účtu" with the balance and its currency, while the order is edited.
    Row balanceRow();

    PaidState paid_;
    Decimal balance_;
    QString ucmena;
    const OrderLayout layout_;
    /// The order was stored when the window opened, so that its paid document is fixed.
    bool stored_ = false;
    DocumentPicker picker_{paid_.omodul, paid_.ojednno, paid_.ocislodokl};
};

/// Layout 01 (`bpdoklad01`): domestic or foreign, with the balance of the own account, its own checks and
/// the pair of ledger lines 'A' and 'H'; it takes a document over into a new order in its own way.
class bpdoklad01 : public PaymentOrder {
public:
    explicit bpdoklad01(const DocumentCall& call) : PaymentOrder(call, OrderLayout::First) {}

private:
    void showPaymentType() override;
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override;
    void nactinova() override;
    void nactidata() override;
    Layout domesticPage();
    Layout foreignPage();
    Control& bankField();
};

/// Layout 02 (`bpdoklad02`): domestic only, with the base's checks and postings.
class bpdoklad02 : public PaymentOrder {
public:
    explicit bpdoklad02(const DocumentCall& call) : PaymentOrder(call, OrderLayout::Second) {}

private:
    Layout headerPages() override;
    Layout actions() override;
    DocumentSaving saving() const override;
    void nactinova() override;
    void nactidata() override;
};

} // namespace tavelorn
