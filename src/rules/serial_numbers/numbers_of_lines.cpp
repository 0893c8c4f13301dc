/*
 * Works out which portions, each a serial number with a quantity, an invoice item or a delivery
 * gives up and takes on. Numbers named in the working copy are compared with the FIFO rows that
 * the line holds; without them only the growth in quantity counts, and a rise draws on the
 * request's untaken numbers. A new delivery of a transfer goes first by what its twin has issued.
 * Nothing is stored here, so callers must ask before they move or link the goods.
 */
#include "rules/serial_numbers/numbers_of_lines.h"

#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "rules/cancelling.h"
#include "rules/fifo/valuation.h"
#include "rules/serial_numbers/child_rows.h"
#include "rules/serial_numbers/serial_rows.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

/// The numbers of the live rows, those first that have come furthest.
Portions numbersOf(std::vector<Record> rows) {
    std::erase_if(rows, isCancelled);
    std::ranges::stable_sort(rows, {}, [](const Record& row) {
        // A delivery key equal to the request key is only a repetition and does not count as
        // delivered. False sorts before true, so delivered rows lead, then invoiced, then
        // permitted ones, and equals keep their order.
        const bool isDelivered =
            !row[skschb::cislozb].isEmpty() && row[skschb::cislozb] != row[skschb::cislopz];
        return std::tuple(!isDelivered, row[skschb::cislouc].isEmpty(), !isPermitted(row));
    });
    Portions numbers;
    for (const Record& row : rows)
        numbers.push_back({row[skschb::scislo], row[skschb::mnoz]});
    return numbers;
}

/// A copy also serves rows that a save makes for another line, such as the product of an assembly.
std::vector<Record> ofGoods(std::vector<Record> rows, const Record& line) {
    // Rows that name no goods are kept, since they cannot be told to belong to another line.
    std::erase_if(rows, [&](const Record& row) {
        return !row[skschb::kod].isEmpty() && row[skschb::kod] != line[skschb::kod];
    });
    return rows;
}

/// The numbers of the request that no line of this kind has taken.
Portions untakenNumbers(Books& books, const Record& line, Field<QString> key) {
    if (books.context()._neukladej_importovane_sn)
        return {};
    // Set when an item is delivered at once: numbers tied to other items are then passed over,
    // while those tied to no item may still be used.
    const QString onlyItem = trimmedRight(books.context().DL_JECISLOUC);
    std::vector<Record> rows = storedSerialRows(books, line[skschb::cislopz]);
    std::erase_if(rows, [&](const Record& row) {
        const bool isAnotherItems =
            !onlyItem.isEmpty() && !row[skschb::cislouc].isEmpty() && row[skschb::cislouc] != onlyItem;
        return !row[key].isEmpty() || row[skschb::skstr] != line[skschb::skstr] || isAnotherItems;
    });
    return numbersOf(rows);
}

PortionChange goodsOf(Books& books, const RowChange& line, Field<QString> key,
                      const std::vector<Record>& named) {
    const Record& latest = line.latest();
    const Decimal growth = line.growth(skschb::mnoz);
    // From 3 to 5 pieces, `more` covers 2 from the untaken numbers; from 5 to 3, `less` covers 2
    // without choosing numbers. A line that is gone gives up its whole old quantity this way.
    if (!line.row || named.empty()) {
        return {.less = covering({}, -growth),
                .more = growth > 0 ? covering(untakenNumbers(books, latest, key), growth) : Portions()};
    }
    // Comparing in both directions exchanges numbers even at equal quantity: with A and B held and
    // B and C wanted, A is given up and C taken on.
    const Portions held = line.old ? portionsOf(fifoRows(books, key.name(), {latest[key]})) : Portions();
    const Portions wanted = covering(numbersOf(named), latest[skschb::mnoz]);
    return {.less = beyond(held, wanted), .more = beyond(wanted, held)};
}

/// A transfer receives the very numbers that its twin has issued.
Portions numbersOnTheWay(Books& books, const Record& delivery) {
    const std::optional<Cursor> request = findRequest(books, delivery[skzbhb::cislopz]);
    if (!request || (*request)[skzbhb::cislopr].isEmpty())
        return {};
    // What this request has already moved is taken off, so that a second partial delivery is not
    // offered the same numbers again.
    Portions numbers = beyond(portionsOf(movedRowsOf(books, (*request)[skzbhb::cislopr])),
                              portionsOf(movedRowsOf(books, delivery[skzbhb::cislopz])));
    std::erase_if(numbers, [](const Portion& portion) { return portion.serialNumber.isEmpty(); });
    return numbers;
}

} // namespace

PortionChange goodsOfItem(Books& books, const RowChange& item) {
    return goodsOf(books, item, skuchb::cislouc,
                   ofGoods(workingRowsOfItem(books, serialCopy(books)), item.latest()));
}

PortionChange goodsOfDelivery(Books& books, const RowChange& delivery) {
    const Record& latest = delivery.latest();
    const std::vector<Record> named = ofGoods(workingRows(books, serialCopy(books), skschb::cislozb), latest);

    if (!delivery.old && latest[skzbhb::skstr] && latest[skzbhb::cislodo].isEmpty()) {
        if (const Portions onTheWay = numbersOnTheWay(books, latest); !onTheWay.empty()) {
            const Portions chosen = numbersOf(named);
            // The copy's choice counts only if the twin has issued all of it; one number or
            // quantity too many, and the issued numbers are used instead.
            const bool isChoiceSound = !chosen.empty() && beyond(chosen, onTheWay).empty();
            return {.more = covering(isChoiceSound ? chosen : onTheWay, latest[skzbhb::mnoz])};
        }
    }
    return goodsOf(books, delivery, skzbhb::cislozb, named);
}

} // namespace tavelorn
