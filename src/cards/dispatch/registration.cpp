/*
 * Binds the two window class names to the functions that create their windows, then has the stock
 * state actions register themselves.
 */
#include "cards/dispatch/registration.h"

#include "cards/dispatch/dispatch_window.h"
#include "cards/dispatch/output_check.h"
#include "cards/dispatch/stock_actions.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerDispatch(Registry& names) {
    names.objectClass("stkorvavystk", &createEntryWindow<stkorvavystk>);
    names.objectClass("stkorvaexped", &createEntryWindow<stkorvaexped>);
    registerStockActions();
}

} // namespace tavelorn
