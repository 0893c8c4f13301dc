/*
 * Spreads a request's quantity over its four levels and tests whether stock covers an issue.
 * PLNMNOZ compares the new quantity with the previous one and hands over to lowerLevels or
 * raiseLevels; the latter and TESTOBJ look at the stored row through storedRequest. Quantities are
 * compared without their sign, except in URCISTAV, which takes the figure as given.
 */
#include "pricing/lines/line_quantity.h"

#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "pricing/card.h"

#include <array>

namespace tavelorn {
namespace {

using namespace skpzhb;

// raiseLevels restores in this order, and defaultLevel searches the same four fields. lowerLevels
// fills them in the same sequence, so a change of order must be made in both places.
constexpr std::array strongestFirst{mnpovo, mnblok, mnreze, mnobje};

Decimal onLevels(const Record& request) {
    return request[mnpovo] + request[mnblok] + request[mnreze] + request[mnobje];
}

bool lowerLevels(const Unit& unit, Record& line, Decimal quantity) {
    Decimal open = quantity - line[dodano];
    if (open < 0) {
        // Work in production counts as done to the extent of its quantity.
        if (line[typ] != u"VK" || unit.moduleRow()[symods::typm] != u"V")
            return false;
        line.set(dodano, quantity);
        return true;
    }
    // What is still undelivered is dealt out from the strongest level down. With 5 on mnpovo, 3 on
    // mnblok, nothing delivered and a new quantity of 6, mnpovo keeps 5, mnblok gets 1 and the
    // rest get 0.
    for (const Field<Decimal> level : {mnpovo, mnblok, mnreze}) {
        line.set(level, std::min(line[level], open));
        open -= line[level];
    }
    // The remainder goes here without a limit, so the four levels together equal the undelivered
    // quantity.
    line.set(mnobje, open);
    return true;
}

void raiseLevels(const Unit& unit, Record& line, Decimal increase) {
    const Record stored = storedRequest(unit, line);
    if (onLevels(stored) > onLevels(line)) {
        for (const Field<Decimal> level : strongestFirst) {
            // The lower bound of 0 keeps a level that already exceeds its stored value. Stored 5
            // and 3 against 4 and 0 on the line, with an increase of 3, restores 1 and then 2,
            // leaving nothing for the default level.
            const Decimal restored = std::clamp<Decimal>(stored[level] - line[level], 0, increase);
            line.add(level, restored);
            increase -= restored;
        }
    }
    if (const auto level = defaultLevel(unit))
        line.add(*level, increase);
}

} // namespace

Record storedRequest(const Unit& unit, const Record& line) {
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    if (!line[cislopz].isEmpty() && requests.seek(line[cislopz]))
        return requests.record();
    return requests.newRecord();
}

std::optional<Field<Decimal>> defaultLevel(const Unit& unit) {
    // An empty urrez gives just "MN", which matches no level, and the increase then goes on none.
    const QString name = "MN" + unit.row()[syjedn::urrez];
    for (const Field<Decimal> level : strongestFirst) {
        if (level.name().compare(name, Qt::CaseInsensitive) == 0)
            return level;
    }
    return std::nullopt;
}

bool PLNMNOZ(const Unit& unit, Record& line, std::optional<Decimal> previous) {
    const Decimal quantity = line[mnoz].abs();
    if (!previous) {
        if (const auto level = defaultLevel(unit))
            line.set(*level, quantity);
        return true;
    }
    if (quantity < previous->abs())
        return lowerLevels(unit, line, quantity);
    raiseLevels(unit, line, quantity - previous->abs());
    return true;
}

bool TESTOBJ(const Unit& unit, const Record& line) {
    if (line[skstr])
        return false;
    const Record stored = storedRequest(unit, line);
    // Delivered quantity needs no more stock: 10 ordered with 4 delivered wants 6, which is more
    // than a stored 3 permitted and 2 blocked.
    const Decimal wanted = line[mnoz].abs() - (line.has(dodano) ? line[dodano] : 0);
    return stored[cislopz].isEmpty() || wanted > stored[mnpovo] + stored[mnblok];
}

bool URCISTAV(const Unit& unit, const Record& line, Decimal quantity, const StockTest& test) {
    if (typeOf(line) != u"SK" || line[skstr])
        return true;
    Cursor state = unit.open(skstlo::table, "kod");
    state.seek(line[lokace], line[kod]);
    // Computed before the cursor is moved to the consignment location below. A state of 10 with 3
    // blocked and 2 permitted for issue leaves 5.
    const Decimal free = state[skstlo::stav] - state[skstlo::blkvyd] - state[skstlo::povvyd];

    if (!test.consignmentLocation.isEmpty()) {
        state.seek(test.consignmentLocation, line[kod]);
        return quantity <= free + state[skstlo::stav];
    }
    if (test.consignmentItem)
        return quantity <= free + state[skstlo::povprij];
    const bool holdsStock = !test.level || test.level == u"POVO" || test.level == u"BLOK";
    return !holdsStock || quantity <= free;
}

} // namespace tavelorn
