#pragma once

#include "platform/forms/lists/items.h"
#include "platform/values/decimal.h"
#include "platform/values/document_number.h"
#include "wire/statements/operation_order.h"

#include <optional>

namespace tavelorn {

// The orders of outside blasting wait for the blasted rod: each one's head item is ordered at its dispatch
// and received, perhaps in parts, when the processor sends the rod back.

/// The plant's orders that still wait for some of their rod: number, shipment number, code, specification
/// text, weight sent and weight still to receive; by number.
Items openShipments(const Plant& plant);

/// What an order still waits for: sent, less received and permitted for receipt; nothing without its head
/// item.
Decimal stillToReceive(const Plant& plant, const DocumentNumber& order);

/// What came back of an order.
struct OutsideReceipt {
    DocumentNumber order;
    Decimal kilograms;
    QString deliveryNote; ///< the processor's delivery note
};

/// Raises the order's permitted receipt by what came back and saves it without a window under its edit lock,
/// which receives that weight into stock. `onceChecked` runs after the order's checks have accepted it and
/// before it is written. When the checks refuse, nothing is written and the user has been told why. When the
/// order's header is gone, only `onceChecked` runs, and the order's number is returned as though it was saved.
OrderSave receiveBack(const Plant& plant, const OutsideReceipt& receipt, const std::function<void()>& onceChecked);

} // namespace tavelorn
