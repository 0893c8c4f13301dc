#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// What the windows of trade documents share (invoices and orders, issued and received): the partner and its
/// contact, the delivery address and transport, the bank unit that is paid to, the document whose payment is
/// drawn and the page of fast entry. Each block is a column that a window places on its own pages, with the
/// captions its module uses.
class TradeDocument : public basedoklad {
public:
    /// Lets the user choose which items of an order or delivery note still to be invoiced the invoice
    /// takes (`naplndoklad`), and links the invoice to that source.
    void naplndoklad(const DocumentNumber& source);
    /// Appends what is still to be invoiced of each source, in turn, sums and rounds the document, and links
    /// it to the first source (to none when there is none).
    void takeInvoiceItems(const std::vector<DocumentNumber>& sources);

protected:
    using basedoklad::basedoklad;

    /// A right of the document's module and unit.
    bool may(const QString& right) const;

    /// A button of the header's own classes, named as the layouts know it.
    template <class Kind>
    static Kind& headerButton(const QString& name) {
        return field<Kind>(name);
    }

    /// The captions of the partner blocks: those of a sale, unless the window gives its own.
    struct PartnerTexts {
        QString partner = "\\<Plátce";
        QString partnerDocument = "Odběratelská ob\\<jednávka";
        QString person = "Objed\\<nával";
        QString responsible = "Prodejce";
        /// The contact's e-mail beside the telephone, under ZOBREMAIL.
        bool email = true;
        /// The country is shown only under ZOBRSTAT, unless this is set.
        bool countryAlways = false;
        /// The partner's document number is tested for duplicates always, not only under DUPLICITA.
        bool duplicateTest = false;
        /// Who handles it here suggests the names of the look-up list ZODPOVED.
        bool suggestsResponsible = false;
        /// What the window adds once a changed partner, the partner's number or its date has been accepted.
        std::function<Verdict()> partnerTaken, numberTaken, dateTaken;
    };
    /// The taxable-supply date, the currency and its rate, and the comment with what the window sets beside
    /// it.
    Layout datesAndComment(const QString& taxDateCaption, Layout beside = {});

    /// The partner with its picker and unit, name, address and numbers.
    Layout partnerBlock(const PartnerTexts& texts);
    /// The partner's own document number and date, who handled it there, the contact and who handles it here.
    Layout contactBlock(const PartnerTexts& texts);

    /// The delivery address.
    Layout addressBlock();
    /// The transport and its liability, the reference and the weight.
    struct TransportTexts {
        QString reference = "Re\\<ference";
        /// The button that works out the transport charge.
        bool charge = true;
        bool priority = true;
        /// The liability and the reference suggest the drivers and number plates of the look-up list SPZ,
        /// and a row chosen in either fills the other.
        bool suggestsDrivers = false;
    };
    Layout transportBlock(const TransportTexts& texts);

    /// The bank module: the modules of bank accounts. Emptied, it takes the bank unit and account with it.
    Control& bankModuleField();
    /// The bank unit, among those of the bank module that the user may use (BLOKPLUCET).
    Control& bankUnitField();
    /// The bank unit's account and bank name, read-only.
    Layout bankAccountRow();
    /// The payment page of an order: its terms, and beside them the advance asked and the bank it is paid to.
    Layout orderPaymentPage(Layout advance);
    /// A new document takes the account, bank name and, under MENADLEBA, the currency of the bank unit that
    /// its unit names.
    void applyBankUnit();

    /// The document whose payment this one draws (`odoklad`), chosen by its module, unit, partner and
    /// visible number.
    struct PickerControls {
        Control& modul;
        Control& jednotka;
        Control& partner;
        Control& doklad;
    };
    PickerControls payingDocumentPicker();

    /// The cost centre and project, the document whose payment is drawn (UPRODOKLAD) and who entered the
    /// document (UPRZADAVAL), as a form to which the window may add rows.
    Layout originFields();

    /// Goods added by their codes one after another, under the right RYCHLYKOD.
    Layout quickEntryPage();

    /// The links of a viewed document, of all five kinds, and the take-over pop-up FAKPREB while it is
    /// edited.
    Layout linksAndTakeOver();
    /// Shows an action pop-up, whose rows reach the document as `gendoklobj`.
    void showActions(const QString& popup);
    /// What the document asks to be paid, what has been paid of it and what is left.
    Row paymentAmounts();

private:
    /// The chosen bank unit gives its account and name, and under MENADLEBA its currency.
    Verdict takeBank();
    Cursor payingHeaders() const;
    Items payingDocuments() const;
    Verdict takePayingDocument(ComboBox& box);

    /// What the picker of the paying document holds; only `odoklad` is the header's.
    struct PayingDocument {
        QString modul;
        QString jednno;
        QString prkod;
        /// The visible number, typed or chosen.
        Decimal cislodokl;
    } picker_;
};

} // namespace tavelorn
