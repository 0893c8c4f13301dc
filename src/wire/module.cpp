#include "wire/module.h"

#include "wire/statements/registration.h"

namespace tavelorn {

void registerWire(Registry& names) {
    registerOperationStatements(names);
}

} // namespace tavelorn
