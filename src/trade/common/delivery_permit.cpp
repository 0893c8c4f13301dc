#include "trade/common/delivery_permit.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void POVDODANI(const DocumentNumber& doklad) {
    if (doklad.isEmpty())
        return;
    Cursor headers = openHeaders(Unit(session().firm(), doklad.module(), doklad.unit()));
    if (!headers.seek(doklad) || !Chyba("SYMODS", 16))
        return;
    // Viewed, the document has no editor whose lock would keep others out while its items change.
    if (!ZamkniD(headers))
        return;
    struct Unlock {
        Cursor& headers;
        ~Unlock() { OdemkniD(headers); }
    } unlock{headers};
    registry().call("POVOLDOKLADPRIULOZENI", {Value(doklad), QString(), true});
}

} // namespace tavelorn
