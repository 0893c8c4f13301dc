/*
 * Lowers what a request has delivered by changing its delivery rows. lowerDeliveriesTo sets up a
 * Save of its own with default options and runs lowerTo for the request and its twin inside one
 * write, whose failures come back in the result.
 */
#include "documents/saving/lowered_deliveries.h"

#include "documents/saving/save.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "rules/cancelling.h"

namespace tavelorn {
namespace {

/// The live deliveries of a request that are not corrections, in the order in which they were made.
std::vector<RecordNumber> deliveriesOf(Cursor& deliveries, const QString& request) {
    std::vector<RecordNumber> rows;
    for (const Record& row : deliveries.startingWith(request)) {
        // startingWith matches a prefix, so the full comparison keeps out longer numbers that
        // begin alike.
        if (row[skzbhb::cislopz] == request && !isCancelled(row) && row[skzbhb::cislodo].isEmpty())
            rows.push_back(deliveries.recordNumber());
    }
    return rows;
}

void lowerTo(Cursor& deliveries, const QString& request, Decimal quantity, const WriteContext& context) {
    const std::vector<RecordNumber> rows = deliveriesOf(deliveries, request);
    Decimal excess = -quantity;
    for (const RecordNumber row : rows) {
        deliveries.goTo(row);
        excess += deliveries[skzbhb::mnoz];
    }
    // Deliveries of 5, 4 and 3 lowered to 6 leave an excess of 6: the 3 is cancelled and the 4
    // becomes 1. Without an excess nothing is touched.
    for (auto row = rows.rbegin(); row != rows.rend() && excess > 0; ++row) {
        deliveries.goTo(*row);
        const Decimal part = std::min(excess, Decimal(deliveries[skzbhb::mnoz]));
        excess -= part;
        deliveries.modify(
            [&](Record& delivery) {
                if (part == delivery[skzbhb::mnoz])
                    markCancelled(delivery, {skzbhb::cislozb, skzbhb::cislopz});
                else
                    delivery.add(skzbhb::mnoz, -part);
            },
            context);
    }
}

} // namespace

SaveResult lowerDeliveriesTo(const Unit& unit, const Record& request, Decimal quantity) {
    const SaveOptions options;
    Save save(unit, DocumentNumber(request[skpzhb::cislopz].left(DocumentNumber::width)), options);
    QStringList requests{request[skpzhb::cislopz]};
    // Position 1 puts the twin after a request that is itself the receipt, position 0 before one
    // that is the issue.
    if (request.has(skpzhb::cislopr) && !request[skpzhb::cislopr].isEmpty())
        requests.insert(request[skpzhb::skstr] ? 1 : 0, request[skpzhb::cislopr]); // the receipt goes first
    save.docklic = request[skpzhb::cislopz];
    Cursor deliveries = unit.open(skzbhb::table, "cislopz");
    // Both halves of a transfer change together, or its goods would be in two places.
    save.write(deliveries, "snížit", request, [&] {
        for (const QString& key : requests)
            lowerTo(deliveries, key, quantity, save.contextFor(save.doklad));
    });
    return std::move(save.result);
}

} // namespace tavelorn
