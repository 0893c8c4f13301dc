#pragma once

// What the service tests do alike at a service document: saving it, finding it again, adding a priced item
// and registering a device.

#include "core/context/unit.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "support/user.h"

namespace tavelorn::service_desk {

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
