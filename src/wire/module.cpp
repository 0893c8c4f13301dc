#include "wire/module.h"

#include "wire/orders/registration.h"
#include "wire/production/registration.h"
#include "wire/statements/registration.h"

namespace tavelorn {

void registerWire(Registry& names) {
    registerOperationStatements(names);
    registerWireOrders(names);
    registerProductionCheck(names);
}

} // namespace tavelorn
