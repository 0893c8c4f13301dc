#include "codelists/definitions/menu_editor.h"

#include "core/messages.h"
#include "handles/sypopu.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"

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
    return Column{
        Pages{Page{"\\<Hlavní vlastnosti", entry}, Page{"\\<Doplňkové vlastnosti", extras}},
        label("Hlavní nabídka se změní při příštím přihlášení nebo volbou Správa → Údržba → Obnova nabídky."),
    };
}

/// Every menu that holds the row asks its access whether the entry is offered, so an access that cannot be
/// read would fail each of them; what it names is known only where the menu opens.
bool sypped::checkRow() {
    if (!baseedit::checkRow())
        return false;
    const QString access = record()[sypopu::pristup];
    if (isBlank(access))
        return true;
    try {
        Formula{access};
        return true;
    } catch (const FormulaError& error) {
        const Scope lent{{"duvod", error.message()}};
        return refuse("SYPOPU", 1, sypopu::pristup);
    }
}

} // namespace tavelorn
