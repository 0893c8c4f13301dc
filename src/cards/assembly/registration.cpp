/*
 * Binds the class name `stkorvaofset` to the factory that creates its entry window.
 */
#include "cards/assembly/registration.h"

#include "cards/assembly/plate_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerAssembly(Registry& names) {
    names.objectClass("stkorvaofset", &createEntryWindow<stkorvaofset>);
}

} // namespace tavelorn
