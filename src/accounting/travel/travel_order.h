#pragma once

#include "documents/framework/basedoklad.h"

namespace tavelorn {

/// The travel order (`cpdoklad01`): one business trip of a traveller, whose items are the compensations of
/// the trip, settled against the advance paid out. Its items are posted, each to its expense account.
class cpdoklad01 : public basedoklad {
public:
    explicit cpdoklad01(const DocumentCall& call);

    QString polclass() const override { return "CPPOL"; }

private:
    Layout headerPages() override;
    Layout actions() override;
    /// The total of the compensations stands on the settlement page; there is no VAT to show.
    Layout totals() override { return {}; }
    DocumentSaving saving() const override;
    void nactinova() override;
    bool showsCreator() const override { return false; }
    /// Items are typed in the item window, and only where this version has it.
    bool offersInsert() const override;

    Layout travellerPage();
    Layout settlementPage();
    Layout otherPage();
    /// The rate is shown only for an order in another currency than the books'.
    bool isForeign() const;
};

} // namespace tavelorn
