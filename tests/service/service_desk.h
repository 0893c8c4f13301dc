#pragma once

// What the service tests do alike: the modules of their firm, goods in stock, the repair work, a registered
// device, and at a service document saving it, finding it again and adding a priced item.

#include "codelists/module.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/card_fields.h"
#include "handles/price_list_fields.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "handles/vkcsci.h"
#include "output/module.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

namespace tavelorn::service_desk {

/// What a service document works with: the rules, windows, code lists and documents below it, the trade
/// that invoices it, the output that prints it and the workflow of its states; `more` adds others.
inline Modules modules(const Modules& more = {}) {
    Modules all{registerRules,   registerUi,    registerCodeLists, registerDocuments,
                registerService, registerTrade, registerOutput,    registerWorkflow};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

/// The goods item MLYNEK, five of them received at 300 and sold at 500.
inline void stockGrinders(Bookkeeper& books) {
    books.addItem("MLYNEK");
    books.write("FP", {{"MLYNEK", 5, 300}});
    books.addSalePrice("MLYNEK", 500);
}

/// The work OPRAVA, costing 150, at 400 on the work price list of the stock set from the start of 2026.
inline void addRepairWork(Bookkeeper& books) {
    books.addWork("OPRAVA", {{card_fields::acena, 150}});
    books.unit("SK")
        .open(vkcsci::table)
        .insert({{price_list_fields::kod, "OPRAVA"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 400}});
}

/// A coffee maker of the model KAVOVAR in the service unit's device list, the customer's; `more` adds fields.
inline void addDevice(const Unit& service, const QString& serial, const QString& customer,
                      const Changes& more = {}) {
    Changes device{{szcisl::vcislo, serial},
                   {szcisl::kod, "KAVOVAR"},
                   {szcisl::popis, "Kávovar X200"},
                   {szcisl::prkod, customer}};
    device.insert(device.end(), more.begin(), more.end());
    service.open(szcisl::table).insert(device);
}

/// Saves the document in front; the unit's offer to print it is left for later.
inline void save(User& user) {
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    if (user.title() == "Správce tisku")
        user.click("Skončit");
}

/// The newest document of a series, such as "SZ01".
inline DocumentNumber newest(const Unit& unit, const QString& series) {
    Cursor headers = openHeaders(unit);
    headers.seekLast(Prefix{series});
    return DocumentNumber(headers[sypohb::doklad]);
}

/// A goods item typed into the priced item window with the quantity to invoice, saved and closed.
inline void addPricedItem(User& user, const QString& code, const QString& quantity) {
    user.click("Vlož").type("kod", code).press("TAB").page("Cena").retype("neuctmn", quantity).press("TAB");
    user.click("Ulož").click("Skončit");
}

} // namespace tavelorn::service_desk
