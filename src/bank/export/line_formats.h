#pragma once

#include "bank/export/bank_file.h"

namespace tavelorn::bank {

/// Domestic orders as lines of a field number and its value, each order ended by "-1".
WrittenFile baexpcat(const QString& path, const PaymentOrderList& list);
/// Foreign orders the same way, the description in lines of 35 characters.
WrittenFile baexpcaz(const QString& path, const PaymentOrderList& list);
/// Eighteen tagged lines "HD:" to "AV:" per order, then the count and sum "S1:" and "S3:".
WrittenFile baexpcfd(const QString& path, const PaymentOrderList& list);
/// Comma-separated lines with quoted texts and a trailer "9,". The file takes a name of its own in the
/// folder of the given one, "LCY-<unit's code>-<computer's date>-<first free number>.TXT".
WrittenFile baexpciz(const QString& path, const PaymentOrderList& list);
/// One line of 195 characters per order.
WrittenFile baexpge(const QString& path, const PaymentOrderList& list);

} // namespace tavelorn::bank
