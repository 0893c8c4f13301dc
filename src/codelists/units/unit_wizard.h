#pragma once

#include "codelists/units/unit_form.h"
#include "ui/windows/wizard.h"

namespace tavelorn {

/// The set-up wizard of a unit: the fields of the unit editor one page at a time, of which a module meets
/// only those that SYSPRJ marks for it on that page. Saving also gives an accounting or stock unit its
/// companion unit, a new accounting set its first currency, and a payment-order unit its bank unit's account.
class syjewi : public UnitForm {
public:
    explicit syjewi(const EditorCall& call);

private:
    Layout layout() override;
    Layout fields() override;
    void initform() override;
    bool checkRow() override;
    void afterSave() override;
    void showRefused(FieldHandle) override {}

    // The pages, in unit_wizard_pages.cpp
    Layout welcomePage();
    Layout documentsPage();
    Layout periodPage();
    Layout numberingPage();
    void fixNumbering();
    Layout relatedUnitPage(bool takesOver);
    Layout stockPage();
    Layout accountingPage();
    Control& accountCombo();
    Layout stockCountersPage();
    Layout defaultsPage();
    Layout paymentPage();
    Layout bankPage();
    Layout invoicingPage();
    Layout linkedUnitsPage();
    Layout productionPage();
    Layout roundingPage();
    Layout exchangePage();
    Layout lastPage();

    /// Keeps the rows of SYSPRJ that the bank pages stand on.
    void keepFieldRows();
    /// Shows a field's control only where SYSPRJ marks the field for the module on that page.
    void initobj();
    bool isShownOn(const QString& field, int step);
    /// Whether a field that the page shows has been filled; one that it hides counts as filled.
    bool isFilledWhereShown(FieldHandle field);
    bool mayGoOn();
    /// What the related unit of the page with takeover gives the unit.
    void takeOverFrom(const std::optional<Record>& related);

    Wizard steps_;
    std::optional<Cursor> fieldRows_; ///< SYSPRJ, while the wizard is open
    QString monazev;                  ///< the name of the module
    bool wasNew_ = false;
    bool serialFixed_ = false; ///< the last number follows the serial, for as long as the wizard is open
    bool numberingFixed_ = false;
    QString accountAtEntry_;
};

} // namespace tavelorn
