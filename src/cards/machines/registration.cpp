/*
 * Ties the class name of each machine window to the function that creates it. The string is what a
 * window is registered under, so it must stay unique.
 */
#include "cards/machines/registration.h"

#include "cards/machines/machine_windows.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerMachines(Registry& names) {
    names.objectClass("stkorvavysgsm", &createEntryWindow<stkorvavysgsm>);
    names.objectClass("stkorvavyrsita", &createEntryWindow<stkorvavyrsita>);
    names.objectClass("stkorvavyrfilmu", &createEntryWindow<stkorvavyrfilmu>);
    names.objectClass("stkorvamraz", &createEntryWindow<stkorvamraz>);
    names.objectClass("stkorval509", &createEntryWindow<stkorval509>);
}

} // namespace tavelorn
