#pragma once

#include "codelists/units/unit_form.h"

namespace tavelorn {

/// The editor of a unit. What can be changed depends on the unit's module (unit_fields.h), and a saved unit
/// gets the tables that it lacks.
class syjeed : public UnitForm {
public:
    explicit syjeed(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;

    Layout basicPage();
    Layout accountingPage();
    Layout partnerPage();
    Layout relatedPage();
    Layout bankPage();
    Layout productionPage();
    /// The control stands for its field as the field's row on that page of the set-up wizard means it, and
    /// only while `also` holds, if given.
    template <class C>
    C& asOnPage(int page, C& control, std::function<bool()> also = {}) {
        wizardRows_[&control] = {page, std::move(also)};
        return control;
    }
    /// Enables the controls of the fields that the module uses.
    void initobj();
    bool checkRow() override;
    /// A bank's unit keeps its account's IBAN and SWIFT in the fields that other units' new documents take
    /// their terms of delivery and payment from.
    bool holdsBankIdentifiers() const;

    void takeBankAccountOf(const std::optional<Record>& related);

    QString iban_, swift_;
    struct WizardRow {
        int page;
        std::function<bool()> also;
    };
    std::map<const Control*, WizardRow> wizardRows_;
};

/// Shows the current unit of the active module, read-only.
void STAVJEDN();

} // namespace tavelorn
