#include "vending/machines/registration.h"

#include "platform/formula/registry.h"
#include "vending/machines/machine_windows.h"

namespace tavelorn {

void registerMachineWindows(Registry& names) {
    // As "Popis zařízení" creates them: the caption, the first description and the right to edit.
    names.window<desckava, QString, int, QString>("desckava");
    names.window<desckava1, QString, int, QString>("desckava1");
    names.window<desckava2, QString, int, QString>("desckava2");
    names.window<desckava3, QString, int, QString>("desckava3");
    names.window<desckava4, QString, int, QString>("desckava4");
}

} // namespace tavelorn
