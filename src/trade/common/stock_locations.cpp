/*
 * The returned test holds its own copy of the stock set, so it does not refer back to the unit
 * passed in.
 */
#include "trade/common/stock_locations.h"

#include "core/access/rights.h"
#include "handles/skjelo.h"

namespace tavelorn {

std::function<bool(const Record&)> usableLocation(const Unit& unit) {
    return [stock = unit.sets().stock](const Record& row) {
        return row[skjelo::uzzamek].isEmpty() &&
               Ispris("LOKPRIST", {.module = "SK", .unit = stock, .location = row[skjelo::lokace]});
    };
}

} // namespace tavelorn
