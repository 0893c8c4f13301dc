/*
 * Runs the service document over the order's OPPOL items, saves through orderCaseSaving(), and
 * sets asServiceCase only after the base premetoda() has run.
 */
#include "trade/orders/order_case.h"

#include "trade/orders/order_saving.h"

namespace tavelorn {

opdoklad04::opdoklad04(const DocumentCall& call)
    : ServiceDocument(
          call,
          {.claim = false, .actions = "SZAKCE", .items = "OPPOL", .layout = ServiceKind::Layout::slim}) {}

DocumentSaving opdoklad04::saving() const {
    return orderCaseSaving();
}

void opdoklad04::premetoda() {
    ServiceDocument::premetoda();
    document().asServiceCase = true;
}

} // namespace tavelorn
