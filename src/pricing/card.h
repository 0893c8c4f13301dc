#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// What a line sells or buys: the item's type and its row of SKCISL or VKCISL.
struct Card {
    QString type; ///< "SK" a stock item, "VK" a work item, "NE" a free line
    Record row;   ///< blank for a free line and for an unknown code

    bool isStock() const { return type == u"SK"; }
    bool isWork() const { return type == u"VK"; }
    bool isFree() const { return !isStock() && !isWork(); }
    QString code() const;
};

/// A line's TYP; deliveries have none, being always of stock.
QString typeOf(const Record& line);

Card cardOf(const Unit& unit, const QString& type, const QString& code);
/// By the line's TYP and KOD. Its location may use another unit's list of stock items.
Card cardOf(const Unit& unit, const Record& line);

} // namespace tavelorn
