#include "cards/module.h"

#include "cards/chip_check/chip_check_window.h"
#include "cards/gluing/gluing_windows.h"
#include "cards/lamination/lamination_window.h"
#include "cards/punching/registration.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    names.objectClass("stkorvalami", &createEntryWindow<stkorvalami>);
    names.objectClass("stkorvalepk", &createEntryWindow<stkorvalepk>);
    names.objectClass("stkorva3mfolie", &createEntryWindow<stkorva3mfolie>);
    names.objectClass("stkorvacipy", &createEntryWindow<stkorvacipy>);
    names.objectClass("stkorvakcip", &createEntryWindow<stkorvakcip>);
}

} // namespace tavelorn
