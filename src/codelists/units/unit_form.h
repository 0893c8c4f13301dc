#pragma once

#include "codelists/editors/baseedit.h"
#include "platform/forms/lists/combo_box.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

/// What the editor of a unit and its set-up wizard share: the lists over the tables of the unit's sets, the
/// rules between its fields, and the checks and the end of its save, so that both roads store a unit alike.
class UnitForm : public baseedit {
protected:
    UnitForm(const EditorCall& call, Live<QString> caption);

    /// A number, a free key within the module and a layout number; each refusal names what is missing.
    bool checkRow() override;
    bool savesDirectly() const override { return true; }
    /// The unit gets the tables of its module that it lacks.
    void afterSave() override;
    /// Where a refused field is shown to the user.
    virtual void showRefused(FieldHandle field);

    /// The entry test of a combo over a table of a related unit: that unit must be chosen.
    bool has(Field<QString> relatedUnit, int message);
    /// The way to a table of the related unit that the field names at the time.
    std::function<Cursor()> tableOf(Field<QString> relatedUnit, TableStem table, const QString& tag);
    /// A list whose code's field and tag have the name of the unit's field.
    Control& listOf(Field<QString> code, TableStem table, Field<QString> relatedUnit, int message);
    /// A value list whose codes are the texts of a number.
    Control& codedNumber(Field<int> number, const QString& valueList);
    /// A location of the related stock unit.
    maincombo& locationOf(Field<QString> code);
    /// The customer price type: empty, or one digit 1 to 8, turned by a spinner from 0.
    Control& priceType();
    /// The functions that the module's units may name in VYRNOFCE.
    arraycombo& numberingFunction();
    /// Days from the issue date to a service document's repair term.
    Control& repairTerm();
    /// How a new foreign payment order is posted, which a payment order's unit keeps in BANO.
    ComboBox& foreignPosting();

    /// The module of the unit; a new one is of the module whose list opened it.
    QString module() const;
    /// The value list named by the module's code, else the common one.
    QString valueListOf(const QString& own, const QString& common) const;

    /// The defaults chosen from the tables of the accounting set, which another set does not have.
    void forgetAccountingDefaults();
    /// Refuses, with XXCISL 6, an account that is bound to another unit, and clears it.
    bool mayUseAccount(const std::optional<Record>& account);

private:
    bool isFilled(FieldHandle required, int message);
};

/// A list of the units of a module, which may change.
maincombo& unitCombo(Field<QString> number, Live<QString> module);
/// A list of the modules.
maincombo& moduleCombo(Field<QString> code);
/// What leaving the combo changes elsewhere, done also on every key that moves its value, so that the fields
/// that depend on it follow a choice made with the keyboard at once.
maincombo& leftOnEveryKey(maincombo& combo, const std::function<void(maincombo&)>& leaving);
/// The same for a combo whose leaving changes anything only when its value differs from the one it had when
/// it got the focus.
maincombo& leftOnEveryKeyIfModified(maincombo& combo, const std::function<void()>& leaving);
/// A date that must lie in the firm's period (SYSTEM 42).
TextBox& dateInPeriod(Field<Date> date);

} // namespace tavelorn
