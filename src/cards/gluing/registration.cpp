/*
 * Ties each gluing window's class name to the `createEntryWindow` instance for its type, so that
 * the registry can create it by name.
 */
#include "cards/gluing/registration.h"

#include "cards/gluing/gluing_windows.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerGluing(Registry& names) {
    names.objectClass("stkorvalepk", &createEntryWindow<stkorvalepk>);
    names.objectClass("stkorva3mfolie", &createEntryWindow<stkorva3mfolie>);
    names.objectClass("stkorvacipy", &createEntryWindow<stkorvacipy>);
}

} // namespace tavelorn
