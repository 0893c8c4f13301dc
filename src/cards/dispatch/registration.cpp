#include "cards/dispatch/registration.h"

#include "cards/dispatch/stock_actions.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerDispatch(Registry& names) {
    (void)names;
    registerStockActions();
}

} // namespace tavelorn
