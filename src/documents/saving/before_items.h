#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

// What the changed rows of a request or an invoice call for before any of them is written.

/// Cancels the first delivery of a cancelled stock item, and of its twin in a transfer, when the user's right
/// or the caller asks for it.
void cancelDeliveryOf(Save& save, const Record& item);

/// Commission goods are received only as they are sold: this receives, from the open commission receipts,
/// what the issues among the rows need beyond the free stock.
void receiveCommissionGoods(Save& save, const std::vector<Record>& rows);

} // namespace tavelorn
