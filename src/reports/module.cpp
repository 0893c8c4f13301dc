#include "reports/module.h"

#include "platform/formula/registry.h"
#include "reports/analysis/analysis.h"
#include "reports/balances/account_balances.h"
#include "reports/books/books.h"
#include "reports/results/account_results.h"
#include "reports/sales/sales.h"
#include "reports/statements/statements.h"
#include "reports/stock/stock_reports.h"
#include "reports/vat/vat.h"

namespace tavelorn {

// Generators and removers are reached only through the formulas of report definitions (POSTFCE, DESTFCE,
// STATFCE, INITFCE) and catalogue rows (PREDTISKEM, POTISKU), so each is registered by its name.
void registerReports(Registry& names) {
    names.routine("GENUCSTAV", &GENUCSTAV);
    names.routine("GENUCOBRO", &GENUCOBRO);
    names.routine("GENUCOBRON", &GENUCOBRON);
    names.routine("RMUCSTAV", &RMUCSTAV);
    names.routine("RMUCOBRON", &RMUCOBRON);
    names.routine("GENUCVYSL", &GENUCVYSL);
    names.routine("RMUCVYSL", &RMUCVYSL);
    // As a statistics function it has no argument; as a before-print formula, one that is true.
    names.routine("GENUCDPH",
                  [](std::optional<bool> withoutWindow) { return GENUCDPH(withoutWindow.value_or(false)); });
    names.routine("RMUCDPH", &RMUCDPH);
    registerStatements(names);
    registerBooks(names);
    registerSales(names);
    registerStockReports(names);
    registerVatReports(names);
    registerCashFlow(names);
}

} // namespace tavelorn
