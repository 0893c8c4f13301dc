#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// The editor of a unit. What can be changed depends on the unit's module (unit_fields.h), and a saved unit
/// gets the tables that it lacks.
class syjeed : public baseedit {
public:
    explicit syjeed(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;
    bool savesDirectly() const override { return true; }
    void afterSave() override;

    Layout basicPage();
    Layout accountingPage();
    Layout partnerPage();
    Layout relatedPage();
    /// Enables the controls of the fields that the module uses.
    void initobj();

    /// The entry test of a combo over a table of a related unit: that unit must be chosen.
    bool has(Field<QString> relatedUnit, int message);
    /// The way to a table of the related unit that the field names at the time.
    std::function<Cursor()> tableOf(Field<QString> relatedUnit, TableStem table, const QString& tag);
    Control& listOf(Field<QString> code, TableStem table, Field<QString> relatedUnit, int message);
    Control& codedNumber(Field<int> number, const QString& valueList);

    void forgetAccountingDefaults();
    bool mayUseAccount(const std::optional<Record>& account);
    void takeBankAccountOf(const std::optional<Record>& related);
};

/// Shows the current unit of the active module, read-only.
void STAVJEDN();

} // namespace tavelorn
