#include "stock/common/stock_at_date.h"

#include "handles/skzbhb.h"

namespace tavelorn {
namespace {

bool countsAt(const Record& movement, Date date) {
    return !movement[skzbhb::zruseno] && !(movement[skzbhb::datusk] > date);
}

Decimal signedQuantity(const Record& movement) {
    return movement[skzbhb::skstr] ? movement[skzbhb::mnoz] : -movement[skzbhb::mnoz];
}

} // namespace

std::vector<HeldStock> stockAtDate(const Unit& unit, const QString& location, Date date) {
    std::vector<HeldStock> held;
    if (date.isEmpty())
        return held;
    Cursor movements = unit.open(skzbhb::table, "lkod");
    for (const Record& movement : movements.startingWith(location)) {
        const QString code = movement[skzbhb::kod];
        if (held.empty() || held.back().code != code)
            held.push_back({code, Decimal()});
        if (countsAt(movement, date))
            held.back().quantity += signedQuantity(movement);
    }
    return held;
}

Decimal stockAtDate(const Unit& unit, const QString& location, const QString& code, Date date) {
    Decimal quantity;
    if (date.isEmpty())
        return quantity;
    Cursor movements = unit.open(skzbhb::table, "lkod");
    for (const Record& movement : movements.startingWith(location, code)) {
        if (countsAt(movement, date))
            quantity += signedQuantity(movement);
    }
    return quantity;
}

} // namespace tavelorn
