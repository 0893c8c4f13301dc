#include "bank/module.h"

#include "platform/formula/registry.h"

namespace tavelorn {

void registerBank(Registry& names) {
    (void)names;
}

} // namespace tavelorn
