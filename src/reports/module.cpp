#include "reports/module.h"

#include "platform/formula/registry.h"
#include "reports/balances/account_balances.h"
#include "reports/books/books.h"
#include "reports/statements/statements.h"

namespace tavelorn {

// Generators and removers are reached only through the formulas of report definitions (POSTFCE, DESTFCE,
// STATFCE, INITFCE) and catalogue rows (PREDTISKEM, POTISKU), so each is registered by its name.
void registerReports(Registry& names) {
    names.routine("RMUCSTAV", &RMUCSTAV);
    names.routine("RMUCOBRON", &RMUCOBRON);
    registerStatements(names);
    registerBooks(names);
}

} // namespace tavelorn
