/*
 * Enters the vending module's route statements, machine windows and route reports in the registry
 * it is given.
 */
#include "vending/module.h"

#include "vending/machines/registration.h"
#include "vending/reports/route_reports.h"
#include "vending/statements/registration.h"

namespace tavelorn {

void registerVending(Registry& names) {
    registerRouteStatements(names);
    registerMachineWindows(names);
    registerRouteReports(names);
}

} // namespace tavelorn
