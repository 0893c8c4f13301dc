/*
 * Ties the name `stkorvahotst` to a function that creates the hot stamping window.
 */
#include "cards/stamping/registration.h"

#include "cards/stamping/stamping_windows.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerStamping(Registry& names) {
    names.objectClass("stkorvahotst", &createEntryWindow<stkorvahotst>);
}

} // namespace tavelorn
