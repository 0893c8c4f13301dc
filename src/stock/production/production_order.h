#pragma once

#include "documents/fields/header/document_picker.h"
#include "trade/common/trade_document.h"

namespace tavelorn {

/// The production order (`vydoklad01`): one product made from components, which leave the issue location
/// `zlokace` while the product comes into the receipt location `dolokace`. The product stands in the header;
/// its own row among the items, the head row, is made by the save's set check and never listed. The order
/// moves through the states of its unit, which decide whether it may be edited.
class vydoklad01 : public TradeDocument {
public:
    explicit vydoklad01(const DocumentCall& call);

    /// The checks and steps of a production order, for a save without a window too. `moving` says whether
    /// items of another order are being moved over, which the user must confirm three times.
    static DocumentSaving productionSaving(std::function<bool()> moving = {});

    /// "Rozklad výrobku": the components of the head row (`vyrspec`).
    void vyrspec();
    /// Fills a new order made for an order item from that item (`plndoc`); nothing without one.
    void plndoc();
    /// Offers the items of another order of this unit to move over to this new one (`reklampol`).
    void reklampol(const DocumentNumber& source);
    /// How many orders one save of a new order makes (`pocetulozeni`), 1 to 999.
    void setCopies(int copies) { pocetulozeni = std::clamp(copies, 1, 999); }
    int copies() const { return pocetulozeni; }
    /// Items of another order are being moved over (`reklamovat`).
    bool reklamovat = false;

private:
    QString polclass() const override { return "VYPOL"; }
    Layout headerPages() override;
    void activated(bool firstTime) override;
    Grid& itemList() override;
    Layout totals() override { return {}; }
    Layout actions() override;
    bool listsItem(const Record& row) const override;
    DocumentSaving saving() const override;
    QString issueDateCaption() const override { return "Datum zadání"; }
    bool showsCreator() const override { return false; }
    QString akceCaption() const override;
    void akce() override;

    void nactinova() override;
    void nactidata() override;

    Layout orderPage();
    Layout productPage();
    Layout otherPage();
    Layout statePanel();
    Control& productCode();
    Control& locationCombo(const QString& field);
    /// The state row of `stav`, when the unit's state table has one.
    std::optional<Record> currentState() const;
    /// The first state of the sequence: the lowest place that is not 0.
    std::optional<Record> firstState() const;
    QString stateName() const;
    void enterFirstState();
    /// The running cost of the stored order: each item at what its costing row says, else at its own price.
    void sumStoredCost();
    /// Gives the rows of the working copy that `moves` picks the location just chosen.
    void relocate(const QString& location, const std::function<bool(const Record&)>& moves);
    void productPicker();
    void insertItem();
    void takeOver();
    bool mayHere(const QString& right) const;

    void showLinked();

    DocumentNumber offerFrom_; // the order whose items are still to be offered
    // The linked document as the user changes it under ZMENODOKL.
    QString linkModule_, linkUnit_;
    Decimal linkNumber_;
    DocumentPicker linkPicker_{linkModule_, linkUnit_, linkNumber_};
};

} // namespace tavelorn
