/*
 * Lets goods be deleted only when mayDeleteItem agrees, asking it under the kind SK.
 */
#include "stock_codelists/items/goods_list.h"

#include "handles/skcisl.h"
#include "stock_codelists/items/item_removal.h"

namespace tavelorn {

bool GoodsList::mayDelete(const Record& row) {
    return mayDeleteItem(unit(), "SK", row[skcisl::kod]);
}

} // namespace tavelorn
