/*
 * Makes the two spreading windows known to the registry by name, each created from one string.
 */
#include "cards/spreading/registration.h"

#include "cards/spreading/ink_window.h"
#include "cards/spreading/overhead_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerSpreading(Registry& names) {
    names.window<korvarezie, QString>("korvarezie");
    names.window<korvabarvy, QString>("korvabarvy");
}

} // namespace tavelorn
