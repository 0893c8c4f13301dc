#pragma once

#include "bank/export/bank_file.h"
#include "core/context/unit.h"

namespace tavelorn {

/// The group of value lists that names the banks' payment-order files, for the save-output window.
inline constexpr auto paymentOrderKinds = "BAEXPORT";

/// What a writer is given: the orders from the first row of `orders` in its order, the sending unit's row,
/// the firm's and the working date.
bank::PaymentOrderList paymentOrderList(const Unit& unit, Cursor& orders);

/// Writes the payment orders of the selected alias, sent from the current unit, into a file of the writer of
/// that name. Answers the file written, which a writer may have named itself, or false when the orders
/// cannot go into that file: the user has been told why with EXPORT 11, and nothing is written.
Value writePaymentOrders(const QString& writer, const QString& path);

/// Offers the register's orders to the save-output window: the marked ones when any are, else all that
/// the list shows, in the list's order.
void exportPaymentOrders(const Unit& unit, const Cursor& shown);

} // namespace tavelorn
