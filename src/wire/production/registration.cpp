/*
 * Registers the check window under the name qvt05, with one QString argument.
 */
#include "wire/production/registration.h"

#include "platform/formula/registry.h"
#include "wire/production/check_window.h"

namespace tavelorn {

void registerProductionCheck(Registry& names) {
    names.window<qvt05, QString>("qvt05");
}

} // namespace tavelorn
