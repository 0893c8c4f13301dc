/*
 * Finds an order's product line and raises it to the size of the run; a line already at or above
 * the run is left alone.
 */
#include "cards/dispatch/product_line.h"

#include "handles/skpzhb.h"
#include "handles/sypohb.h"

namespace tavelorn {

std::optional<Record> productLineOf(const Unit& unit, const DocumentNumber& order) {
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (item[skpzhb::hlav] && item[skpzhb::skstr] && !item[skpzhb::zruseno])
            return item;
    }
    return std::nullopt;
}

void makeUpToRun(const Unit& unit, const Record& header) {
    const Decimal run = header[sypohb::kssest];
    const std::optional<Record> product = productLineOf(unit, header[sypohb::doklad]);
    if (!product || (*product)[skpzhb::mnoz] >= run)
        return;
    Cursor items = unit.open(skpzhb::table, "cislopz");
    // With a run of 1000, 300 permitted and 200 delivered, 500 become expected, so that the three
    // add up to the run.
    if (items.seek((*product)[skpzhb::cislopz]))
        items.update(
            {{skpzhb::mnoz, run}, {skpzhb::mnobje, run - items[skpzhb::mnpovo] - items[skpzhb::dodano]}});
}

} // namespace tavelorn
