/*
 * Finds the open orders that share a serial number and links them in VYSKUP, one row for each
 * direction of a pair. The grouping works on the list that the search returns and skips pairs
 * already stored, so it can be repeated when another order joins.
 */
#include "cards/records/order_groups.h"

#include "core/context/session.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/vyskup.h"

namespace tavelorn {
namespace {

/// The cards on a sheet that a pair of orders is planned with.
constexpr int cardsOnSheet = 18;

} // namespace

// A blank serial returns early, before it could serve as a search key.
std::vector<DocumentNumber> openOrdersOfSerial(const Unit& unit, const QString& serial) {
    std::vector<DocumentNumber> orders;
    if (serial.trimmed().isEmpty())
        return orders;
    // An order number begins with its unit's module and number, which tells the unit's own orders
    // from others under the same serial.
    const QString ownUnit = unit.module() + unit.number();
    for (const Record& header : openHeaders(unit).orderBy("vcislo").startingWith(serial.trimmed())) {
        const DocumentNumber order = header[sypohb::doklad];
        if (!header[sypohb::ukonceno] && order.text().startsWith(ownUnit))
            orders.push_back(order);
    }
    std::ranges::sort(orders);
    return orders;
}

int groupOrdersOfSerial(const Unit& unit, const QString& serial) {
    const std::vector<DocumentNumber> orders = openOrdersOfSerial(unit, serial);
    if (orders.size() < 2)
        return 0;
    Cursor pairs = unit.open(vyskup::table, "doklad");
    int added = 0;
    for (const DocumentNumber& one : orders) {
        for (const DocumentNumber& other : orders) {
            // Each direction is looked up by itself: three new orders add 6 rows, a repeated call
            // adds 0, and a fourth order adds 6 more.
            if (one == other || pairs.seek(one, other))
                continue;
            Record row = pairs.newRecord();
            row.set({{vyskup::doklad, one},
                     {vyskup::sdoklad, other},
                     {vyskup::rmnoz, Decimal(cardsOnSheet)},
                     {vyskup::zadaval, session().gaktjmeno},
                     {vyskup::datzada, session().gdatum}});
            MainIns(pairs, row, WriteContext(unit, one));
            ++added;
        }
    }
    return added;
}

} // namespace tavelorn
