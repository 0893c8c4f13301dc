/*
 * Builds the combos and holds the field rules and save steps that the unit editor and the set-up
 * wizard have in common. The free functions make controls without touching the form's row. The
 * members work on the edited row through record(), so a list over a related unit's tables follows
 * whichever unit the row names at that moment. On save, checkRow() decides whether the row may be
 * stored, and afterSave() then creates the unit's tables.
 */
#include "codelists/units/unit_form.h"

#include "codelists/units/modules.h"
#include "core/context/shared_tables.h"
#include "core/context/unit_tables.h"
#include "core/messages.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypole.h"
#include "handles/uctype.h"
#include "platform/forms/lists/combo_box.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

maincombo& unitCombo(Field<QString> number, Live<QString> module) {
    // The module is read inside the lambda, when the rows are asked for; a value taken while the
    // combo is built would tie the list to the first module.
    return field<maincombo>(number).from([module] { return unitsOfModule(module.get()); },
                                         {syjedn::jednno, syjedn::nazev});
}

maincombo& moduleCombo(Field<QString> code) {
    return field<maincombo>(code).from(symods::table, "kod", {symods::kod, symods::jmeno});
}

maincombo& leftOnEveryKey(maincombo& combo, const std::function<void(maincombo&)>& leaving) {
    // One function serves both events, so it can run several times for a single choice and must
    // give the same result when repeated.
    return combo.changed(leaving).valid(leaving);
}

maincombo& leftOnEveryKeyIfModified(maincombo& combo, const std::function<void()>& leaving) {
    return leftOnEveryKey(combo, [leaving](maincombo& box) {
        // Passing through the combo without a new value must not run the action, which callers use
        // to clear dependent fields.
        if (box.isModified())
            leaving();
    });
}

TextBox& dateInPeriod(Field<Date> date) {
    return field(date).valid([](TextBox& box) {
        const Record firm = firmRow();
        const Date day = box.value().date(), last = firm[symain::enddat]; // a period without it has no end
        // Both ends count as inside. With a period from 1 January to 31 December, 31 December
        // passes and the next day brings message 42.
        return (day >= firm[symain::startdat] && (last.isEmpty() || day <= last)) || !Chyba("SYSTEM", 42);
    });
}

UnitForm::UnitForm(const EditorCall& call, Live<QString> caption)
    : baseedit(call, std::move(caption), KeyCheck{syjedn::jednno, syjedn::modul}) {}

// The combos

bool UnitForm::has(Field<QString> relatedUnit, int message) {
    return !record()[relatedUnit].isEmpty() || !Chyba("SYJEDN", message);
}

std::function<Cursor()> UnitForm::tableOf(Field<QString> relatedUnit, TableStem stem, const QString& tag) {
    // The field, stem and tag are copied, because the returned function outlives this call; the
    // row is read anew each time it runs.
    return [=, this] { return table().database().open(stem.inSet(record()[relatedUnit]), tag); };
}

Control& UnitForm::listOf(Field<QString> code, TableStem stem, Field<QString> relatedUnit, int message) {
    return field<maincombo>(code)
        .from(tableOf(relatedUnit, stem, code.name()), QStringList{code.name(), "popis"})
        .when([=, this] { return has(relatedUnit, message); });
}

Control& UnitForm::codedNumber(Field<int> number, const QString& valueList) {
    // The list works with texts while the row keeps an int: 3 is read as "3" and written back as
    // 3. Text that is no number becomes 0.
    return field<arraycombo>(number.name())
        .list(valueList)
        .boundTo({[=, this] { return Value(QString::number(record()[number])); },
                  [=, this](const Value& code) { record().set(number, code.text().toInt()); }});
}

maincombo& UnitForm::locationOf(Field<QString> code) {
    return field<maincombo>(code)
        .from(tableOf(syjedn::skno, skjelo::table, "lokace"), {skjelo::lokace, skjelo::loknazev})
        .when([this] { return has(syjedn::skno, 11); });
}

Control& UnitForm::priceType() {
    // Zero on the spinner stands for an empty field: 0 stores "", 5 stores "5", and an empty field
    // reads back as 0.
    return field<Spinner>("cena").range(0, 8).boundTo(
        {[this] { return Value(record()[syjedn::cena].toInt()); },
         [this](const Value& type) {
             const int number = type.as<int>();
             record().set(syjedn::cena, number == 0 ? QString() : QString::number(number));
         }});
}

arraycombo& UnitForm::numberingFunction() {
    // For module UC this looks for the list UCSNFCE and falls back to XXSNFCE.
    return field<arraycombo>(syjedn::vyrnofce).list(valueListOf(module() + "SNFCE", "XXSNFCE"));
}

Control& UnitForm::repairTerm() {
    return field<Spinner>(syjedn::dobavyr)
        .range(0, 999)
        .toolTip("Počet dní od vystavení dokladu do termínu opravy.");
}

ComboBox& UnitForm::foreignPosting() {
    return field<ComboBox>(syjedn::bano)
        .items(Items(QStringList{"", "ZP", "EU"}))
        .toolTip("Účtování, se kterým začíná nový zahraniční příkaz.");
}

QString UnitForm::module() const {
    return aktdokl ? record()[syjedn::modul] : session().gmodul;
}

QString UnitForm::valueListOf(const QString& own, const QString& common) const {
    Cursor lists = openTable(sypole::table, "polekod");
    return lists.seek(own) ? own : common;
}

// Rules between the fields

void UnitForm::forgetAccountingDefaults() {
    for (const Field<QString> code : {syjedn::ucetno, syjedn::mena, syjedn::stredisko, syjedn::projekt,
                                      syjedn::kodp, syjedn::dphkod, syjedn::platba})
        record().set(code, "");
}

bool UnitForm::mayUseAccount(const std::optional<Record>& account) {
    // Half a binding, a modul without a jednno or the reverse, also counts as free.
    if (!account || (*account)[uctype::modul].isEmpty() || (*account)[uctype::jednno].isEmpty())
        return true;
    // Both parts must match, since a unit's number is unique only within its module.
    if ((*account)[uctype::modul] == record()[syjedn::modul] &&
        (*account)[uctype::jednno] == record()[syjedn::jednno])
        return true;
    Chyba("XXCISL", 6);
    control(syjedn::ucetno).setValue("");
    return false;
}

// Saving

bool UnitForm::isFilled(FieldHandle required, int message) {
    if (!record().value(required.name()).isEmpty())
        return true;
    Chyba("SYJEDN", message);
    // A virtual call: the wizard overrides it with an empty body, so there the message alone
    // appears.
    showRefused(required);
    return false;
}

void UnitForm::showRefused(FieldHandle field) {
    control(field).setFocus();
}

bool UnitForm::checkRow() {
    // The first refusal ends the check, so the number is tested before the base class's checks and
    // the layout number after them.
    return isFilled(syjedn::jednno, 1) && baseedit::checkRow() && isFilled(syjedn::wdno, 2);
}

void UnitForm::afterSave() {
    createUnitTables(table().database(), record()[syjedn::modul], record()[syjedn::jednno]);
}

} // namespace tavelorn
