#pragma once

#include "bank/export/bank_file.h"

namespace tavelorn::bank {

// The fixed-width record file: a header "HI", one record "01" per order and a trailer "TI" with their count
// and sum.

/// Domestic orders, every record 351 characters.
WrittenFile baexpbet(const QString& path, const PaymentOrderList& list);
/// Foreign orders: header and trailer 882 characters, each order 881.
WrittenFile baexpbez(const QString& path, const PaymentOrderList& list);

} // namespace tavelorn::bank
