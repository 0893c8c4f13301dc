/*
 * Holds the fixed table of modules that have a button and tells what can be opened here. Captions
 * and icons are compiled in, but whether a window exists is looked up in the registry at each
 * question, so the answers hold only once the registry is filled.
 */
#include "shell/toolbars/module_list.h"

#include "core/context/unit.h"
#include "handles/symods.h"
#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

// Codes must be unique, since the search returns the first match. The data toolbar and the module
// menu ask for fixed codes, so a removed row makes them throw.
const ModuleButton buttons[] = {
    {"UC", "Účetnictví", "view-financial-list"},
    {"OB", "Číselník partnerů", "resource-group"},
    {"SK", "Sklad a služby", "package"},
    {"PO", "Pokladna", "view-financial-account-cash"},
    {"BA", "Banka", "view-bank"},
    {"BP", "Bankovní příkazy", "view-financial-account-checking"},
    {"UP", "Převod úhrad přijatých", "document-import"},
    {"UV", "Převod úhrad vydaných", "document-export"},
    {"UD", "Účetní doklady", "view-pim-journal"},
    {"RP", "Ruční párování", "edit-link"},
    {"OP", "Objednávky přijaté", "mail-receive"},
    {"FV", "Faktury vydané", "view-categories-incomes"},
    {"PP", "Přímý prodej", "amarok_cart_view"},
    {"OV", "Objednávky vydané", "mail-send"},
    {"FP", "Faktury přijaté", "view-categories-expenditures"},
    {"ZP", "Zálohy přijaté", "view-financial-account-savings"},
    {"ZV", "Zálohy vydané", "view-financial-account-loan"},
    {"DL", "Dodací listy", "view-task"},
    {"SP", "Skladové přesuny", "exchange-positions"},
    {"JM", "Jednoduchá montáž", "run-build"},
    {"ID", "Interní doklady", "document-swap"},
    {"EV", "Evidence", "view-list-details"},
    {"MA", "Majetek", "go-home"},
    {"SZ", "Servisní zásahy", "tools"},
    {"RE", "Reklamace u dodav.", "document-revert"},
    {"VY", "Výrobní příkazy", "view-process-system"},
};

} // namespace

bool ModuleButton::isBuilt() const {
    const QString windowClass = moduleWindowClass(code);
    // With no window named there is none to lack, so the module counts as built.
    return windowClass.isEmpty() || registry().hasClass(windowClass);
}

const ModuleButton& moduleButton(const QString& code) {
    const auto found = std::ranges::find(buttons, code, &ModuleButton::code);
    if (found == std::end(buttons))
        throw Error(QString("Modul %1 nemá tlačítko.").arg(code));
    // The reference points into the static table and stays valid for the whole run.
    return *found;
}

bool hasDocumentWindows() {
    return openTable(symods::table).locate([](const Record& module) {
        // The class name is the module's detail with "01" added: "evdoklad" asks for "evdoklad01".
        return module[symods::isdokl] && registry().hasClass(module[symods::detail] + "01");
    });
}

} // namespace tavelorn
