/*
 * Ties each window's class name to the function that creates it, so that the registry can open it
 * by name.
 */
#include "cards/finishing/registration.h"

#include "cards/finishing/packing_window.h"
#include "cards/finishing/personalisation_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerFinishing(Registry& names) {
    names.objectClass("stkorvabaleni", &createEntryWindow<stkorvabaleni>);
    names.objectClass("stkorvadati", &createEntryWindow<stkorvadati>);
}

} // namespace tavelorn
