/*
 * Holds two small document checks and runs the chain that a save must pass. A check answers 0 to
 * let the save go on, and the first other answer ends the chain as its result.
 */
#include "documents/checks/chain_checks.h"

#include "documents/checks/serial_numbers.h"
#include "documents/checks/set_documents.h"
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
    // An unknown transport type, one without the freight mark or one without a work code needs no
    // freight item.
    Cursor transports = document.unit().open(skdopr::table, "doprava");
    if (!transports.seek(transport) || !transports[skdopr::dopravne] || transports[skdopr::kod].isEmpty())
        return 0;
    const QString freight = transports[skdopr::kod].trimmed();
    // Searching on a clone leaves the document's own item cursor on its row.
    Cursor items = document.items().clone();
    // The code only has to begin with the freight code: with DOP, an item DOP1 counts too.
    const bool charged = items.locate(
        [&](const Record& row) { return row[skpzhb::typ] == u"VK" && row[skpzhb::kod].startsWith(freight); });
    return charged ? 0 : 30;
}

SaveCheck checkBeforeSave(EditedDocument& document, const TotalRounding& roundTotal) {
    // Each runs only when those before it passed: KONTRMONT changes the head row.
    if (const int vat = KONTRDPH(document, roundTotal))
        return {vat};
    if (const int transfer = KONTRPRES(document))
        return {transfer};
    if (const int set = KONTRMONT(document).result)
        return {set};
    const int serials = KONTRSC(document);
    return {serials, serials != 0};
}

} // namespace tavelorn
