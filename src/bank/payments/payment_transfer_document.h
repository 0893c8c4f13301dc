#pragma once

#include "bank/payments/transfer_amounts.h"
#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The payment transfer: money received on (or paid against) one document, the paying one, goes to another
/// of the same side that is still to be paid. No items; a saved transfer is only shown, never edited.
class upvdoklad01 : public basedoklad {
public:
    explicit upvdoklad01(const DocumentCall& call);

    /// What the user chose on one side: module, unit, partner filter and visible number.
    struct Choice {
        QString modul;
        QString jednno;
        QString prkod;
        Decimal cislodokl;
    };

    /// The currency of the accounting unit (`ucmena`).
    QString ucmena;

private:
    Layout headerPages() override;
    DocumentSaving saving() const override;
    bool initmodul() override;
    void nactinova() override;
    void nactidata() override;

    Layout sideGroup(const QString& caption, const QString& prefix, bool paying);
    Items modules() const;
    Items unitsOf(const Choice& choice) const;
    /// The headers that the number's list offers.
    Cursor listed(const Choice& choice, bool paying) const;
    Items documentsOf(const Choice& choice, bool paying) const;
    std::optional<Record> chosenDocument(const Choice& choice, bool paying) const;
    Verdict takeDocument(ComboBox& box, bool paying);
    void clearSide(bool paying);
    Verdict takeTypedAmount();
    Verdict takeTypedCredit();
    bool currenciesDiffer() const;

    Choice paying_;
    Choice paid_;
    /// The number of each side when the user entered its field; none before the first entry.
    std::optional<Decimal> payingAtEntry_;
    std::optional<Decimal> paidAtEntry_;
    /// `otyp` and the rest of the paying side, `ftyp` and the rest of the paid side.
    TransferSide o_;
    TransferSide f_;
};

} // namespace tavelorn
