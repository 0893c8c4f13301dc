/*
 * Shows the units of one module in a grid and opens an editor for a chosen or new one. module_ and
 * units_ change together in showModule(), and the caption and the grid read them. The session's
 * current module follows, because a new unit takes its module from there. Rights are read on
 * opening: mayLook_ covers both editing and looking.
 */
#include "codelists/units/unit_administration.h"

#include "codelists/editors/opening.h"
#include "codelists/lists/sycisl.h"
#include "codelists/units/modules.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "ui/combos/code_combos.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/captions.h"

namespace tavelorn {

// The session's module comes first, and the shared table's only when that is empty. The members
// build on each other in declaration order: units_ reads module_, and mayLook_ reads mayEdit_.
UnitAdministration::UnitAdministration(const QString& name)
    : mainform("Správa jednotek", name),
      module_(moduleRow(session().gmodul.isEmpty() ? sharedModule() : session().gmodul)),
      units_(unitsOfModule(module_[symods::kod])), mayEdit_(Ispris("EDIT", {"SY", "JEDN"})),
      mayLook_(mayEdit_ || Ispris("LOOK", {"SY", "JEDN"})) {
    makeModuleCurrent(module_[symods::kod]);
}

Layout UnitAdministration::layout() {
    const auto addUnit = [this] { openEditor("syjeed", units_, {.mode = EditMode::New, .name = "g_nova"}); };
    return Column{
        Row{"Aktuální \\<modul",
            field<cislcombo>("modul")
                .from(symods::table, "kod", {symods::kod, symods::jmeno})
                .initially(module_[symods::kod])
                .changed([this](maincombo& box) { showModule(box.value().text()); })
                .width(4),
            computed("popis", [this] { return module_[symods::jmeno]; }).width(35).stretch(1)},
        grid("jednotky")
            .over(units_)
            .columns(
                {column("Jednotka", syjedn::jednno), column("Název jednotky", syjedn::nazev).stretched()})
            .lines(10)
            .activated([this] { openDetail(); }),
        Buttons{
            button("nova", "\\<Nová jednotka", addUnit)
                .icon("list-add")
                .visible(Ispris("INS", {"SY", "JEDN"})),
            button("detail", mayEdit_ ? CB_EDIT : CB_DETAIL, [this] { openDetail(); })
                .icon("document-edit")
                .visible(mayLook_),
            spacer(),
            closeButton("konec", CB_ZAVRI).asDefault(),
        },
    };
}

void UnitAdministration::whenActivated(bool) {
    // Another window may have changed the session's module meanwhile, and a unit added here would
    // then belong to the wrong one.
    makeModuleCurrent(module_[symods::kod]);
    control<Grid>("jednotky").reload();
}

void UnitAdministration::showModule(const QString& module) {
    module_ = moduleRow(module);
    units_ = unitsOfModule(module);
    makeModuleCurrent(module);
}

void UnitAdministration::openDetail() {
    // The grid's activation comes here too, even when the detail button is hidden.
    if (!mayLook_)
        return;
    // The grid may have moved on from a unit that another login deleted to one that the user did not choose.
    Grid& grid = control<Grid>("jednotky");
    if (!followChosenRow(&grid, units_, units_)) {
        Chyba("SYMODS", 9);
        grid.forgetVanishedRow();
        grid.reload();
        return;
    }
    // Unit 03 of module SK opens as "g_SK03", so different units get different window names.
    openEditor("syjeed", units_,
               {.mode = mayEdit_ ? EditMode::Edit : EditMode::View,
                .name = "g_" + units_[syjedn::modul] + units_[syjedn::jednno]});
}

void SPRAVAJEDN() {
    showNamedWindow("g_jsprava", "sysprj");
}

} // namespace tavelorn
