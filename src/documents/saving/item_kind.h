#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Which table the items of a document are in.
enum class ItemKind {
    Request,  ///< SKPZHB, by CISLOPZ
    Invoice,  ///< SKUCHB, by CISLOUC
    Delivery, ///< SKZBHB, by CISLOZB
    Travel,   ///< UCCPPL, by CISLOUC
};

/// Throws Error for a module without items.
ItemKind itemKindOf(const Unit& unit);
Field<QString> keyOf(ItemKind kind);
/// The unit's table of such items, in the order of their key.
Cursor openItems(const Unit& unit, ItemKind kind);
/// The table with the unit's headers, in the order of their number.
Cursor openHeaders(const Unit& unit);

} // namespace tavelorn
