/*
 * Ties the class name "stkorvadoba" to the factory of its entry window in the given registry.
 */
#include "cards/prepress/registration.h"

#include "cards/prepress/processing_time_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerPrepress(Registry& names) {
    names.objectClass("stkorvadoba", &createEntryWindow<stkorvadoba>);
}

} // namespace tavelorn
