#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

/// Brings the voucher of each item of the production being saved in line with what is permitted and
/// delivered. A voucher is an invoice item under the production's own number: it prices the item, and posts
/// it.
void costProduction(Save& save);

/// A note that delivers a production's items by itself has drawn their true cost: their vouchers take it,
/// and the product's with them.
void costDeliveredProductions(Save& note);

/// A save that drew a production's material again, as a purchase whose price is corrected does, costs its
/// vouchers anew, and the product's with them.
void costRedrawnProductions(Save& save);

} // namespace tavelorn
