#include "vending/module.h"

#include "vending/machines/registration.h"
#include "vending/statements/registration.h"

namespace tavelorn {

void registerVending(Registry& names) {
    registerRouteStatements(names);
    registerMachineWindows(names);
}

} // namespace tavelorn
