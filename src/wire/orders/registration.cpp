/*
 * Enters the dialog `qvt01`, opened with one text argument, and the two item window layouts in the
 * registry under their names.
 */
#include "wire/orders/registration.h"

#include "documents/framework/item_layout.h"
#include "platform/formula/registry.h"
#include "wire/orders/issued_item.h"
#include "wire/orders/received_item.h"
#include "wire/orders/specification_dialog.h"

namespace tavelorn {

void registerWireOrders(Registry& names) {
    names.window<qvt01, QString>("qvt01");
    registerItemWindow(names, "oppold1", &oppold1);
    registerItemWindow(names, "ovpold1", &ovpold1);
}

} // namespace tavelorn
