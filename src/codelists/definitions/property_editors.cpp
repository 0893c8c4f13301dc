/*
 * Lays out the editors of additional properties and of their permitted values. Both pick the code
 * list with listCombo(), and propertyCombo() then offers the properties belonging to the list in
 * the edited record.
 */
#include "codelists/definitions/property_editors.h"

#include "handles/syprav.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/sysprs.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

/// The registry names a table once for each module that needs it.
Items registeredLists() {
    Items lists;
    // Only neighbours are compared, so the order has to bring the repeats of a table together.
    // Codes A, A, B give the items A and B, with the description of the first A.
    for (QString previous; const Record& table : openTable(sysprs::table, "soubor").all()) {
        const QString code = table[sysprs::prefix] + table[sysprs::soubor];
        if (code != std::exchange(previous, code))
            lists.add({code, table[sysprs::popis]});
    }
    return lists;
}

/// The code may be typed too, since a qualifier such as the kind of product can follow it.
Control& listCombo() {
    return field<ComboBox>(syprop::cisel).items(&registeredLists).columns({12, 40}).editable().upper();
}

/// Offers the properties of the code list that `edited` names.
Control& propertyCombo(Field<QString> property, const Record& edited) {
    // The list's code is read when the lambda runs, not when the combo is built. It holds `edited`
    // by reference, so that record has to outlive the combo.
    const auto properties = [&edited] {
        Cursor all = openTable(syprop::table, "vlastnost");
        all.setRange({edited[syprop::cisel]});
        return all;
    };
    return field<maincombo>(property).from(properties, {syprop::vlastn, syprop::popis});
}

} // namespace

syproped::syproped(const EditorCall& call)
    : baseedit(call, "Doplňková vlastnost",
               KeyCheck{syprop::cisel, syprop::vlastn}.requiring({syprop::cisel})) {}

Layout syproped::fields() {
    const auto rights = [this] {
        const QString code = record()[syprop::cisel];
        Cursor all = openTable(syprav::table, "pravo");
        // Rights are found by the first two characters of the code and the next four: SKABCD gives
        // SK and ABCD. A qualifier typed after them plays no part.
        all.setRange({code.left(2), code.mid(2, 4)});
        return all;
    };
    return Form{
        {"Čís\\<elník", listCombo()},
        {"Vl\\<astnost", field(syprop::vlastn).upper()},
        {"P\\<opis", field(syprop::popis).width(50)},
        {"Vý\\<běrový vzor", propertyCombo(syprop::vyberci, record())},
        {"Přístupové p\\<rávo", field<maincombo>(syprop::pravo)
                                    .from(rights, {syprav::pravo, syprav::popis})
                                    .columns({12, 35})
                                    .toolTip("Přístupové právo potřebné pro změnu do tohoto stavu")},
    };
}

sypvaled::sypvaled(const EditorCall& call)
    : baseedit(call, "Hodnota vlastnosti",
               KeyCheck{sypval::cisel, sypval::vlastn, sypval::vkod}.requiring({sypval::cisel})) {}

Layout sypvaled::fields() {
    // Both combos go through syprop::cisel here as well, so they rely on the value's row having a
    // field of that name.
    return Form{
        {"Čís\\<elník", listCombo()},
        {"Vl\\<astnost", propertyCombo(sypval::vlastn, record())},
        {"Ko\\<d", field(sypval::vkod).upper()},
        {"P\\<opis", field(sypval::popis).width(60)},
    };
}

} // namespace tavelorn
