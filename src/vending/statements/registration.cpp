/*
 * Puts the window vykaz, with a QString parameter, and the routine KONTROLATRZBY into the caller's
 * registry under those names.
 */
#include "vending/statements/registration.h"

#include "platform/formula/registry.h"
#include "vending/statements/statement_window.h"
#include "vending/statements/takings_check.h"

namespace tavelorn {

void registerRouteStatements(Registry& names) {
    names.window<vykaz, QString>("vykaz");
    names.routine("KONTROLATRZBY", &KONTROLATRZBY);
}

} // namespace tavelorn
