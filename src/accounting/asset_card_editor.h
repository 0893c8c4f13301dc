#pragma once

#include "codelists/editors/baseedit.h"

#include <optional>

namespace tavelorn {

/// The plain editor of a fixed-asset card, reached from the code lists of the books. It checks and derives
/// nothing: the amounts are only shown, since the ledger and the depreciation runs keep them.
class ucmevied : public baseedit {
public:
    explicit ucmevied(const EditorCall& call) : baseedit(call, "Definice majetku", KeyCheck{}) {}

private:
    Layout fields() override;
    Layout generalPage();
    Layout accountingPage();
    Layout taxPage();

    bool checkRow() override;
    void ulozdokl() override;

    /// The year of the card's latest tax depreciation in the history; 0 when it has none.
    int lastTaxYear() const;
    /// The asset unit that numbers a new card of this table: the current one when it keeps its cards here,
    /// else the first that does.
    std::optional<Unit> numberingUnit() const;
};

} // namespace tavelorn
