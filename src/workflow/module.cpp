/*
 * Makes the workflow's windows and routines known to the registry by name. registerWorkflow is the
 * entry point: it calls the registrations of states, tasks and bar-code text, adds its own names,
 * and refills the separate registry of state actions.
 */
#include "workflow/module.h"

#include "core/context/unit.h"
#include "documents/framework/edited_document.h"
#include "platform/formula/registry.h"
#include "workflow/actions/catalogue.h"
#include "workflow/actions/items/item_windows.h"
#include "workflow/actions/production/item_return.h"
#include "workflow/actions/production/release.h"
#include "workflow/actions/state_action.h"
#include "workflow/actions/transport/parcel_numbers.h"
#include "workflow/actions/windows/transport_times.h"
#include "workflow/actions/work/work_windows.h"
#include "workflow/barcode/code128_text.h"
#include "workflow/states/registration.h"
#include "workflow/tasks/module.h"

namespace tavelorn {
namespace {

// A transport type names its parcel numbering (CZFCE) and its charge (DOPRFCE) by these names.
void registerTransportFunctions(Registry& names) {
    names.routine("ZVYS_LZASIL", &ZVYS_LZASIL);
    names.routine("PROFI_BALIK", &PROFI_BALIK);
    names.routine("POSTKONTROL", [](const Decimal& number) { return POSTKONTROL(number.toInt64()); });
    // The caller passes a window's name; its document is looked up at each call, and a window
    // without one raises an error instead of giving a price.
    names.routine("PROFI_CENA", [](const QString& window) {
        EditedDocument* doc = documentOf(window);
        if (!doc)
            throw Error(QString("Doklad %1 není otevřen.").arg(window));
        return PROFI_CENA(*doc);
    });
}

} // namespace

void registerWorkflow(Registry& names) {
    registerStates(names);
    // The types listed are those of the constructor's parameters, in their order, and must change
    // with them.
    names.window<stitcas, DocumentNumber, QString, bool>("stitcas");
    // The two work windows fix their measure in the class, so it is not among the arguments.
    names.window<vyksvykon, DocumentNumber, QString, QString, Decimal>("vyksvykon");
    names.window<vycnvykon, DocumentNumber, QString, QString, Decimal>("vycnvykon");
    names.window<nastavskp, DocumentNumber>("nastavskp");
    names.window<nastavprijceny, DocumentNumber>("nastavprijceny");
    registerTransportFunctions(names);
    names.routine("POVOLDOKLPOL", inCurrentUnit(&releaseItems));
    names.routine("POVOLDOKLADPRIULOZENI", &POVOLDOKLADPRIULOZENI);
    names.routine("VRACENI", inCurrentUnit(&VRACENI));
    // The state actions have a registry of their own, filled afresh with the names.
    stateActions().clear();
    // Must follow the clear, which would otherwise drop the actions just added.
    registerStateActions(stateActions());
    registerTasks(names);
    registerBarcodeText(names);
}

} // namespace tavelorn
