/*
 * Registers the entry window class stkorvapoklmp under its name, with createEntryWindow as the
 * factory.
 */
#include "cards/tape/registration.h"

#include "cards/tape/tape_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerTapeLaying(Registry& names) {
    names.objectClass("stkorvapoklmp", &createEntryWindow<stkorvapoklmp>);
}

} // namespace tavelorn
