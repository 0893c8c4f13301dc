/*
 * Lays out one SYSPOL row as a form and gives a new row its starting values. The report code is
 * picked from SYSEST, while the item type and the default relation come from the value lists TYPY
 * and SESTTYPY. Both presets must be codes of those lists for the combos to show them.
 */
#include "codelists/reports/criterion_editor.h"

#include "handles/sysest.h"
#include "handles/syspol.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

Layout sysped::fields() {
    // Shared by the long text fields, so that they start at one width and stretch together.
    const auto wide = [](Field<QString> handle) -> Layout { return field(handle).width(54).stretch(1); };
    return Form{
        {"\\<Kód sestavy",
         field<maincombo>(syspol::sestkod).from(sysest::table, "sestkod", {sysest::sestkod, sysest::popis})},
        {"P\\<oložka sestavy", field(syspol::sestpol).upper()},
        {"\\<Pořadí", field<Spinner>(syspol::poradi).range(0, 99)},
        {"Dílčí poř\\<adí", field<Spinner>(syspol::dilci).range(0, 99)},
        {"\\<Typ položky", field<arraycombo>(syspol::typvyber).list("TYPY").width(12)},
        {"Ná\\<věští položky", wide(syspol::nazev)},
        {field(syspol::zpracovat).caption("\\<Implicitní výběr")},
        {"Implicitní va\\<zba", field<arraycombo>(syspol::typzprac).list("SESTTYPY").width(12),
         field(syspol::negace).caption("Opak podmínky")},
        {"Implicitní ho\\<dnota", wide(syspol::vyber)},
        {"Definice příst\\<upu", wide(syspol::pristup)},
        {"Definice ověře\\<ní", wide(syspol::overeni)},
        {"\\<Vyhledávací výraz", wide(syspol::ivyraz)},
        {"Trans\\<formační klíč", Column{wide(syspol::kodovani), "Znak & v klíči zastupuje hodnotu."}},
    };
}

void sysped::initform() {
    // A stored row keeps its own type and relation; only a new one is preset.
    if (!aktdokl)
        record().set(syspol::typvyber, "C").set(syspol::typzprac, "=");
}

} // namespace tavelorn
