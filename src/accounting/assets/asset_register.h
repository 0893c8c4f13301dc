#pragma once

#include "documents/registers/document_register.h"
#include "documents/registers/linked_pages.h"

namespace tavelorn {

/// The register of fixed-asset cards (`evimmodul`), opened by the menu row Majetek: the cards of the unit by
/// number, group and acquisition date, and under them the journal lines of the selected card by the kind of
/// movement.
class evimmodul : public evmodul {
public:
    evimmodul(const QString& name, const QString& module, const QString& unit);

    /// The pop-up of the module's code lists and tools.
    QString cislpop = "UCMACIS";

private:
    Formula filterCondition() const override;
    Layout lowerPages() override;
    void aktnadpis() override;
    Layout actions() override;
    /// The actions on the cards, which find the register as `gUcBase` and its cards as `gUcAli`.
    void showActions();
    /// The report menu, whose prints find the cards that the register lists, in its order, as `gUcAli`.
    void doklmenu() override;

    std::vector<LinkedPage> pages_;
    DocumentNumber linked_;
};

} // namespace tavelorn
