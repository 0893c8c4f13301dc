/*
 * Lays out the form of a message and refuses a text that does not read as a formula. The group and
 * number can be typed only while `aktdokl` is false, the case in which initform() also presets the
 * type to E.
 */
#include "codelists/definitions/message_editor.h"

#include "core/hooks.h"
#include "handles/syerhl.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

Layout syehed::fields() {
    return Form{
        {"S\\<kupina chyby", field(syerhl::skupina).upper().enabled(!aktdokl)},
        {"Číslo \\<chyby", field(syerhl::cislo).range(0, 999).enabled(!aktdokl)},
        {"Chybové \\<hlášení", field(syerhl::popis).width(90)},
        {"", label("Hlášení je výraz: text patří do uvozovek, např. \"Chybí účet \" + m.ucet")},
        {"\\<Typ hlášení", field<arraycombo>(syerhl::typ).list("ERHL").clearable(false).enabled(!look)},
    };
}

Layout syehed::actions() {
    return button("Command4", "U\\<kázka", [] { VObj({"SYERHL", "COMMAND4", "P"}); });
}

void syehed::initform() {
    datovyobjekt.klic = {"SKUPINA", "CISLO"};
    if (!aktdokl)
        record().set(syerhl::typ, "E");
}

/// Each Chyba() that raises the message evaluates its text.
bool syehed::checkRow() {
    // A plain text without quotes is an expression too, hence the hint in the form.
    return baseedit::checkRow() && readsAsFormula(syerhl::popis);
}

} // namespace tavelorn
