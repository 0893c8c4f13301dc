/*
 * Publishes the state windows and routines in the registry under fixed names; the window entries
 * also list argument types.
 */
#include "workflow/states/registration.h"

#include "platform/formula/registry.h"
#include "workflow/states/bulk_change_window.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_change_window.h"
#include "workflow/states/state_writing.h"

namespace tavelorn {

void registerStates(Registry& names) {
    names.window<zmenstav, QString, QString, QString, Value, Value, Value>("zmenstav");
    names.window<zmenstavy, QString, QString>("zmenstavy");
    names.routine("ZMENSTAV", &ZMENSTAV);
    // The cast picks one overload of INITSTAV, since the bare name would be ambiguous.
    names.routine("INITSTAV", static_cast<void (*)(const DocumentNumber&)>(&INITSTAV));
}

} // namespace tavelorn
