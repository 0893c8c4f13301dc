/*
 * Lays out the definition of a right and one user's value of it with the same form. rightForm()
 * takes the field that holds the value: the initial one for the definition, the user's own for
 * sypsed, which locks the rest.
 */
#include "codelists/definitions/right_editors.h"

#include "handles/syprav.h"
#include "handles/sypris.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

Layout sypred::rightForm(Field<QString> value) {
    return Form{
        {"\\<Modul", field(syprav::modul).upper().enabled(!aktdokl)},
        {"Čís\\<elník", field(syprav::cisl).upper().enabled(!aktdokl)},
        {"\\<Právo", field(syprav::pravo).upper().enabled(!aktdokl)},
        {"P\\<opis práva", field(syprav::popis).width(50)},
        {"\\<Typ práva", field<arraycombo>(syprav::typ).list("TYPY").clearable(false).enabled(!look)},
        {"Počáteční \\<hodnota", field(record(), value).named("Text5").readOnly(look)},
        {"",
         label("Ano se píše .T., ne se píše .F.").visible([this] { return record()[syprav::typ] == "L"; })},
    };
}

Layout sypred::fields() {
    return rightForm(syprav::init);
}

void sypred::initform() {
    datovyobjekt.klic = {"MODUL", "CISL", "PRAVO"};
    if (!aktdokl)
        record().set(syprav::typ, "L");
}

Layout sypsed::fields() {
    const Layout form = rightForm(sypris::val);
    // Set after rightForm(), which would leave some of these open.
    for (const char* name : {"modul", "cisl", "pravo", "popis", "typ"})
        form[name].setEnabled(false);
    return form;
}

void sypsed::initform() {
    datovyobjekt.kept = {"JMENO", "MODUL", "JEDNNO", "LEVEL", "TYP", "CISL", "PRAVO"};
    const Record& right = record();
    Cursor definition = openTable(syprav::table, "pravo");
    // The description shown comes from the definition, looked up by module, list, right and type
    // together.
    definition.seek(right[sypris::modul], right[sypris::cisl], right[sypris::pravo], right[sypris::typ]);
    control(syprav::popis).setValue(definition[syprav::popis]);
}

} // namespace tavelorn
