/*
 * Binds the class name stkorvakcip to the factory that creates its window.
 */
#include "cards/chip_check/registration.h"

#include "cards/chip_check/chip_check_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerChipCheck(Registry& names) {
    names.objectClass("stkorvakcip", &createEntryWindow<stkorvakcip>);
}

} // namespace tavelorn
