/*
 * Fills one registry with the names of the program's modules, calling their registration functions
 * one after another from the tables to the shell. The includes are alphabetical but the calls are
 * not, so the sequence can be read only from the calls.
 */
#include "shell/all_modules.h"

#include "accounting/module.h"
#include "bank/module.h"
#include "cards/module.h"
#include "codelists/module.h"
#include "consistency/module.h"
#include "core/module.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "field_service/module.h"
#include "ledger/module.h"
#include "maintenance/module.h"
#include "output/module.h"
#include "partners/module.h"
#include "platform/query/module.h"
#include "platform/report/module.h"
#include "platform/tables/module.h"
#include "pricing/module.h"
#include "reports/module.h"
#include "rules/module.h"
#include "service/module.h"
#include "shell/module.h"
#include "stock/module.h"
#include "stock_codelists/module.h"
#include "trade/module.h"
#include "ui/module.h"
#include "vending/module.h"
#include "wire/module.h"
#include "workflow/module.h"

namespace tavelorn {

// Nothing here discovers modules by itself: a new one needs both its include above and its call
// below.
void registerAllModules(Registry& names) {
    registerTables(names);
    registerQueries(names);
    registerReport(names);
    registerCore(names);
    registerPricing(names);
    registerRules(names);
    registerUi(names);
    registerCodeLists(names);
    registerDocuments(names);
    registerPartners(names);
    registerStockCodeLists(names);
    registerAccounting(names);
    // Covers the service devices and documents together; registerFieldService is a separate call
    // further down.
    registerService(names);
    registerTrade(names);
    registerStock(names);
    registerVending(names);
    registerLedger(names);
    registerBank(names);
    registerOutput(names);
    // No include bears the name of this one; its declaration comes in through one of the headers
    // above.
    registerMail(names);
    registerWorkflow(names);
    registerFieldService(names);
    registerCards(names);
    registerWire(names);
    registerReports(names);
    registerExchange(names);
    registerMaintenance(names);
    registerConsistency(names);
    registerShell(names);
}

} // namespace tavelorn
