#include "cards/records/booked_lines.h"

#include "handles/skuchb.h"

namespace tavelorn {

Decimal bookedOnOrder(const Unit& unit, const DocumentNumber& order, const BookedItem& item) {
    if (item.code.trimmed().isEmpty())
        return 0;
    Decimal booked;
    // An issue line of the order's items carries the item's key.
    for (const Record& line : unit.open(skuchb::table, "cislopz").startingWith(Prefix{order.text()})) {
        if (line[skuchb::typ] != item.type || line[skuchb::lokace] != item.location || line[skuchb::kod] != item.code)
            continue;
        booked += line[skuchb::skstr] ? -line[skuchb::mnoz] : line[skuchb::mnoz];
    }
    return booked;
}

} // namespace tavelorn
