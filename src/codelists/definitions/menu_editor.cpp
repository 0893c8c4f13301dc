/*
 * Lays out the two pages of a menu entry's form, the main properties and the additional ones, and
 * refuses a row whose access expression does not read as a formula.
 */
#include "codelists/definitions/menu_editor.h"

#include "handles/sypopu.h"

namespace tavelorn {

Layout sypped::fields() {
    constexpr int wide = 80;
    const Form entry{
        {"\\<Typ menu", field(sypopu::typ).upper()},
        {"\\<Poradí nabídky", field(sypopu::poradi).range(0, 99)},
        {"P\\<opis nabídky", field(sypopu::prtext).width(wide)},
        {"Výkonná \\<akce", field(sypopu::vykonej).width(wide)},
        {"Popis príst\\<upu", field(sypopu::pristup).upper().width(wide)},
        {"Doplň\\<kový popis", field(sypopu::popis).width(wide)},
    };
    const Form extras{
        {"\\<X pozice", field(sypopu::xpos)},
        {"\\<Y pozice", field(sypopu::ypos)},
        {"Horká \\<klávesa", field(sypopu::hotkey).upper()},
        {"\\<Relativní nabídka", field(sypopu::relpop).upper()},
    };
    // Saving a row does not rebuild the main menu, hence the label that tells the user when the
    // change shows.
    return Column{
        Pages{Page{"\\<Hlavní vlastnosti", entry}, Page{"\\<Doplňkové vlastnosti", extras}},
        label("Hlavní nabídka se změní při příštím přihlášení nebo volbou Správa → Údržba → Obnova nabídky."),
    };
}

/// Every menu that holds the row asks its access whether the entry is offered.
bool sypped::checkRow() {
    // The formula is tried only once the base checks have passed.
    return baseedit::checkRow() && readsAsFormula(sypopu::pristup);
}

} // namespace tavelorn
