/*
 * Both overloads walk the movements of a location through the `lkod` index and add up signed
 * quantities, sharing one test of what counts at the date and one rule for the sign. The first
 * builds a list entry per code, the second narrows the walk to a single code.
 */
#include "stock/common/stock_at_date.h"

#include "handles/skzbhb.h"

namespace tavelorn {
namespace {

bool countsAt(const Record& movement, Date date) {
    // The day itself is included: for 31.03. a movement of 31.03. counts and one of 01.04. does
    // not.
    return !movement[skzbhb::zruseno] && !(movement[skzbhb::datusk] > date);
}

Decimal signedQuantity(const Record& movement) {
    return movement[skzbhb::skstr] ? movement[skzbhb::mnoz] : -movement[skzbhb::mnoz];
}

/// What the sum needs of a movement: reading no other field makes a pass several times faster.
std::vector<NameId> countedFields() {
    // A field newly used by the helpers above or by the two passes below has to be added here too.
    return {skzbhb::kod.id(), skzbhb::skstr.id(), skzbhb::mnoz.id(), skzbhb::datusk.id(), skzbhb::zruseno.id()};
}

} // namespace

std::vector<HeldStock> stockAtDate(const Unit& unit, const QString& location, Date date) {
    std::vector<HeldStock> held;
    if (date.isEmpty())
        return held;
    Cursor movements = unit.open(skzbhb::table, "lkod");
    movements.startingWith(location).forEach(countedFields(), [&](const Record& movement) {
        const QString code = movement[skzbhb::kod];
        // Looking only at the last entry works because the index brings the movements of a code
        // together. The entry is made before the date test, so an item moved only after the day is
        // listed with 0.
        if (held.empty() || held.back().code != code)
            held.push_back({code, Decimal()});
        if (countsAt(movement, date))
            held.back().quantity += signedQuantity(movement);
    });
    return held;
}

Decimal stockAtDate(const Unit& unit, const QString& location, const QString& code, Date date) {
    Decimal quantity;
    if (date.isEmpty())
        return quantity;
    Cursor movements = unit.open(skzbhb::table, "lkod");
    // A receipt of 10 and an issue of 4, both on or before the day, give 6.
    movements.startingWith(location, code).forEach(countedFields(), [&](const Record& movement) {
        if (countsAt(movement, date))
            quantity += signedQuantity(movement);
    });
    return quantity;
}

} // namespace tavelorn
