/*
 * Binds the class name "stkorvavydcip" to the factory that creates its entry window, in the
 * registry passed in.
 */
#include "cards/plastics/registration.h"

#include "cards/plastics/plastics_issue_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerPlastics(Registry& names) {
    names.objectClass("stkorvavydcip", &createEntryWindow<stkorvavydcip>);
}

} // namespace tavelorn
