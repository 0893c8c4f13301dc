/*
 * Three plain editors of small code lists, each a form bound to its row with a check of the one
 * field that is its key.
 */
#include "stock_codelists/small_lists/small_editors.h"

#include "handles/skcelk.h"
#include "handles/skckat.h"
#include "handles/syutyp.h"

namespace tavelorn {

skcelked::skcelked(const EditorCall& call) : baseedit(call, "Celní zařazení", KeyCheck{skcelk::celklas}) {}

Layout skcelked::fields() {
    return Form{
        {"\\<Celní zařazení", field(skcelk::celklas).upper()},
        {"P\\<opis", field(skcelk::popis).upper().width(40).stretch(1)},
        {"Měrná \\<jednotka", field(skcelk::cmj).upper()},
    };
}

skcked::skcked(const EditorCall& call)
    : baseedit(call, "Definice typu množstevních cen", KeyCheck{skckat::ckat}) {}

Layout skcked::fields() {
    // The code is open only while the row is new, because other rows refer to it by value and
    // would lose their type if it changed. The two other editors here leave their code open in
    // existing rows too.
    return Form{
        {"\\<Typ množ. ceny", field(skckat::ckat).enabled(!aktdokl)},
        {"P\\<opis", field(skckat::popis).width(40).stretch(1)},
        {"Okruh", field<Spinner>(skckat::refc).mask("9999999.999").range(-999999, 999999)},
    };
}

syutyped::syutyped(const EditorCall& call) : baseedit(call, "Typ úkolu", KeyCheck{syutyp::ukoltyp}) {}

Layout syutyped::fields() {
    return Form{
        {"\\<Typ úkolu", field(syutyp::ukoltyp).upper()},
        {"P\\<opis", field(syutyp::popis).upper().width(40).stretch(1)},
    };
}

} // namespace tavelorn
