#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The issued invoice, and the credit note to a customer: the payer, the recipient, the payment and the
/// other data on four pages above the items.
class fvdoklad01 : public basedoklad {
public:
    explicit fvdoklad01(const DocumentCall& call);

    /// Lets the user choose which items of an order or delivery note still to be invoiced the invoice
    /// takes (`naplndoklad`), and links the invoice to that source.
    void naplndoklad(const DocumentNumber& source);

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
    Control& bankModuleField();
    Control& bankUnitField();
    /// The chosen bank unit gives its account and name, and under MENADLEBA its currency.
    Verdict takeBank();
    void nactinova() override;
    struct PickerControls {
        Control& modul;
        Control& jednotka;
        Control& partner;
        Control& doklad;
    };
    PickerControls payingDocumentPicker();
    Cursor payingHeaders() const;
    Items payingDocuments() const;
    Verdict takePayingDocument(ComboBox& box);

    /// What the picker of the paying document holds; only `odoklad` is the header's.
    struct PayingDocument {
        QString modul;
        QString jednno;
        QString prkod;
        QString cislodokl;
    } picker_;
    Layout quickEntryPage();
    bool may(const QString& right) const;
};

/// The taxable-supply date may be at most PHVYSTDAT days (14 when not set) before the date of issue.
int checkTaxDateGap(EditedDocument& document);

/// An empty variable symbol of a new invoice: the unit's VYRNOFCE, or the number without its module.
QString variableSymbolFor(const EditedDocument& document);

} // namespace tavelorn
