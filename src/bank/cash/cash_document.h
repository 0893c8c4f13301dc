#pragma once

#include "documents/framework/basedoklad.h"
#include "platform/forms/lists/items.h"

namespace tavelorn {

/// What the layouts of the cash document share: a receipt or an expense of money without items, with the
/// partner, a description, the amount in the desk's currency, the cost centre and the posting date. It
/// posts its own header line and offers the posting window.
class CashDocument : public basedoklad {
public:
    explicit CashDocument(const DocumentCall& call);

    /// Posts the header line again, as the save does (`uctujdoklad`). False, the user told, when it cannot.
    bool uctujdoklad();
    /// The partner units that the drop-down offers (`prtypy`): every unit of the partner module, by name.
    Items prtypy() const;

    /// The partner unit chosen in the window (`obno`).
    QString obno;

protected:
    /// A right of the document's module and unit.
    bool may(const QString& right) const;
    bool isSettlement() const;

    QString captionText() const override;
    QString issueDateCaption() const override { return "\\<Datum zavedení"; }
    bool initmodul() override;
    void akce() override;
    Layout actions() override;

    /// The partner unit, code, list button, name and address; `open` says when they may be typed.
    std::vector<Row> partnerRows(const std::function<bool()>& open);
    /// "Popis" and its button.
    Row descriptionRow();
    /// "Částka" with the currency and, for a foreign one, its rate.
    Row amountRow(std::function<bool()> open);
    /// A header control that may be typed only while the document is edited and `open` allows.
    Control& openControl(const QString& name, const QString& controlClass, std::function<bool()> open);
};

/// Layout 01 of the cash document (`podoklad01`): the side may be changed (ZMENUCSTR), it names the document
/// that it pays, and in a foreign-currency desk it may settle the exchange difference.
class podoklad01 : public CashDocument {
public:
    explicit podoklad01(const DocumentCall& call);

    /// The "..." beside the paid document (`sdokl`): the choice of a document to pay, which fills this one.
    void sdokl();
    /// The settlement box (`penaliz`) ticked or cleared.
    void penaliz(bool settles);

    /// The checks and steps of a cash document of this layout, for a save without a window too.
    static DocumentSaving cashSaving();

private:
    Layout headerPages() override;
    DocumentSaving saving() const override { return cashSaving(); }
    void nactinova() override;
    void nactidata() override;
    bool initmodul() override;
    /// The date of entry is the posting date unless that may be typed apart (EDITPHDAT).
    void dateRule();
};

/// Layout 02 (`podoklad02`): the side is fixed when the document is made, and the posting date is typed.
class podoklad02 : public CashDocument {
public:
    using CashDocument::CashDocument;

private:
    Layout headerPages() override;
};

} // namespace tavelorn
