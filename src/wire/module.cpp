#include "wire/module.h"

#include "wire/statements/registration.h"
#include "wire/stock/registration.h"

namespace tavelorn {

void registerWire(Registry& names) {
    registerOperationStatements(names);
    registerWireStock(names);
}

} // namespace tavelorn
