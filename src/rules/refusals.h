#pragma once

namespace tavelorn {

/// Why the rules refuse a write. Each is the message of that number in the group ULOZ.
enum class Refused {
    NotInStock = 101,
    SerialNumberNotInStock,
    NoRequest,
    MoreThanRequested,
    MoreThanCorrectable,
    DeliveryIsUsed,
    RequestIsUsed,
    LessThanDelivered,
    DeliveredRowChanged,
    KeyExists,
    NoDocument,
    NegativeQuantity,
    NoLayer,
    MaterialIsInProduct,
};

} // namespace tavelorn
