/*
 * Hands one registry to the five registration functions of the wire areas in turn, and keeps no
 * state of its own.
 */
#include "wire/module.h"

#include "wire/materials/registration.h"
#include "wire/orders/registration.h"
#include "wire/production/registration.h"
#include "wire/statements/registration.h"
#include "wire/stock/registration.h"

namespace tavelorn {

void registerWire(Registry& names) {
    registerOperationStatements(names);
    registerWireOrders(names);
    registerWireMaterials(names);
    registerProductionCheck(names);
    registerWireStock(names);
}

} // namespace tavelorn
