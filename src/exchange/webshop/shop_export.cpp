/*
 * Runs the export of the selected list and, if it yields a folder, reports the three files; the
 * result is true either way.
 */
#include "exchange/webshop/shop_export.h"

#include "core/messages.h"
#include "exchange/retail/retail_export.h"
#include "platform/formula/variables.h"

namespace tavelorn {

bool zexpsip(const QString& insoubor) {
    if (const std::optional<QString> folder = exportSelectedList(insoubor, 852)) {
        // The variable must stay in scope during the Chyba call.
        const Scope lent{
            {"soubory", *folder + "PH.DBF\r\n" + *folder + "PR.DBF\r\n" + *folder + "PRENOS1.DBF"}};
        Chyba("ZEXPSIP", 1);
    }
    return true;
}

} // namespace tavelorn
