#include "vending/module.h"

#include "vending/statements/registration.h"

namespace tavelorn {

void registerVending(Registry& names) {
    registerRouteStatements(names);
}

} // namespace tavelorn
