#include "documents/checks/chain_checks.h"

#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"

namespace tavelorn {

int KONTRPRES(EditedDocument& document) {
    const bool transfer = document.unit().moduleRow()[symods::ispres] && document.typpol() == "PZHB";
    return transfer && document.header()[sypohb::dolokace].isEmpty() ? 22 : 0;
}

int KONTRDOPR(EditedDocument& document) {
    const QString transport = document.header()[sypohb::doprava];
    if (transport.isEmpty() || !document.hasCopies())
        return 0;
    Cursor transports = document.unit().open(skdopr::table, "doprava");
    if (!transports.seek(transport) || !transports[skdopr::dopravne] || transports[skdopr::kod].isEmpty())
        return 0;
    const QString freight = transports[skdopr::kod].trimmed();
    Cursor items = document.items().clone();
    const bool charged = items.locate(
        [&](const Record& row) { return row[skpzhb::typ] == u"VK" && row[skpzhb::kod].startsWith(freight); });
    return charged ? 0 : 30;
}

} // namespace tavelorn
