/*
 * Ties the class names of the three inspection windows to their `createEntryWindow` instances,
 * through which the registry creates them by name.
 */
#include "cards/inspection/registration.h"

#include "cards/inspection/inspection_windows.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerInspection(Registry& names) {
    names.objectClass("stkorvainsp", &createEntryWindow<stkorvainsp>);
    names.objectClass("stkorvakkart", &createEntryWindow<stkorvakkart>);
    names.objectClass("stkorvavystkpers", &createEntryWindow<stkorvavystkpers>);
}

} // namespace tavelorn
