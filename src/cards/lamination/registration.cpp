/*
 * Ties the lamination window's class name to its `createEntryWindow` instance for the registry.
 */
#include "cards/lamination/registration.h"

#include "cards/lamination/lamination_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerLamination(Registry& names) {
    names.objectClass("stkorvalami", &createEntryWindow<stkorvalami>);
}

} // namespace tavelorn
