#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

/// Brings the voucher of each item of the production being saved in line with what is permitted and
/// delivered. A voucher is an invoice item under the production's own number: it prices the item, and posts
/// it.
void costProduction(Save& save);

} // namespace tavelorn
