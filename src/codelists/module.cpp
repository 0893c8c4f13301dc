/*
 * Enters the windows, editors and routines of the code lists into the registry under their public
 * names. Areas that have a registration function of their own are called in turn, while the
 * general lists, the locations and the report editors are registered here directly.
 */
#include "codelists/module.h"

#include "codelists/definitions/module.h"
#include "codelists/editors/save_hooks.h"
#include "codelists/firms/firm_editor.h"
#include "codelists/hooks/module.h"
#include "codelists/launchers/module.h"
#include "codelists/lists/sycislbr.h"
#include "codelists/lists/symocisl.h"
#include "codelists/locations/location_editor.h"
#include "codelists/locations/location_list.h"
#include "codelists/locations/stock_taking_mark.h"
#include "codelists/picking/module.h"
#include "codelists/reports/criterion_editor.h"
#include "codelists/reports/report_editor.h"
#include "codelists/reports/report_set_editor.h"
#include "codelists/small_editors/module.h"
#include "codelists/transfer/module.h"
#include "codelists/units/module.h"
#include "codelists/users/module.h"

namespace tavelorn {

void registerCodeLists(Registry& names) {
    registerList<sycisl>(names, "sycisl");
    registerList<sycislbr>(names, "sycislbr");
    // Registered by its address, so the parameters that formulas pass follow the C++ signature.
    names.routine("GENMOCISL", &GENMOCISL);
    registerSaveHooks(names);
    registerDefinitions(names);
    registerHookEditors(names);
    registerUsers(names);
    registerFirmEditor(names);
    registerCodeListLaunchers(names);
    registerPicking(names);
    registerSmallEditors(names);
    registerUnits(names);
    registerCodeListTransfer(names);

    // The text is the public name and is independent of the C++ class, so renaming LocationList
    // must leave "skjelo" as it is.
    registerList<LocationList>(names, "skjelo");
    registerEditor<skjled>(names, "skjled");
    registerEditor<skried>(names, "skried");

    registerEditor<syreed>(names, "syreed");
    registerEditor<sysped>(names, "sysped");
    registerEditor<syseed>(names, "syseed");
}

} // namespace tavelorn
