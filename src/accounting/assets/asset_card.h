#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The fixed-asset card of module MA (`imdoklad01`): a header without items on six pages. Its amounts come
/// from ledger lines and the depreciation runs; the card shows them, and lets them be corrected only with a
/// right. Its settings close step by step as the card is used.
class imdoklad01 : public basedoklad {
public:
    explicit imdoklad01(const DocumentCall& call);

    /// The checks of a card before its save, with or without a window (`kontrdata`).
    static DocumentSaving cardSaving();

private:
    Layout headerPages() override;
    Layout generalPage();
    Layout accountingPage();
    Layout amountsPage();
    Layout taxPage();
    Layout taxAmountsPage();
    DocumentSaving saving() const override { return cardSaving(); }
    void nactinova() override;
    bool readStored() override;
    void nactidata() override {}

    QString idCaption() const override { return "ID majetku"; }
    QString numberCaption() const override { return "Číslo majetku"; }
    bool showsCreator() const override { return false; }
    bool showsIssueDate() const override { return false; }

    /// The kind `TYPM` of the card's group; 0 when the group is not in the code list.
    int groupKind() const;
    /// The tax run has written a year of the card's history.
    bool hasTaxHistory() const;
    /// A live ledger line has the card as its open item, which fixes its group.
    bool hasPostings() const;
    bool isNewCard() const;
    bool accountingOpen() const;
    bool taxOpen() const;
    bool allows(const QString& right) const;

    /// The group's accounts, and its term when the card has none yet.
    void takeGroup();
    void changeMonths();
    /// The term from the dates, after a change of the end date or of the date of use.
    void termFromDates();
    void composeEnd();
};

} // namespace tavelorn
