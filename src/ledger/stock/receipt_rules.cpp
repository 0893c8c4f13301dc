#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "ledger/stock/price_rules.h"
#include "ledger/stock/row_sums.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/fifo/portions.h"

#include <algorithm>
#include <functional>

// Transfers and assemblies: the receiving half of a transfer takes what its issuing half drew, and the
// products of an assembly what its components drew, shared by their planned value.

namespace tavelorn {
namespace {

/// What the rows of a transfer request moved up to the delivery item `until`: rows without quantity and
/// corrected pieces left out, and with `serialNumber` only its own rows.
Goods movedBy(StockRun& run, const QString& request, const std::optional<QString>& serialNumber,
              const std::function<bool(const Record&)>& counts) {
    Goods moved;
    for (const Record& row : fifoRowsOf(run, "cislopz", request)) {
        if (row[skrohb::mnoz].isZero() || isCorrection(row) || !counts(row))
            continue;
        if (!serialNumber || row[skrohb::scislo] == *serialNumber)
            moved.add(row);
    }
    return moved;
}

/// What the components of an assembly drew, less the products priced so far.
Decimal componentsLeft(StockRun& run, const DocumentNumber& assembly) {
    Decimal cost;
    for (const Record& row : fifoRowsOf(run, "cislopz", assembly)) {
        if (row[skrohb::cislouc].isEmpty() && !row[skrohb::mnoz].isZero() && run.isPriced(row))
            cost += consumedSign(row) * row[skrohb::skcena];
    }
    return cost;
}

bool componentsPriced(StockRun& run, const DocumentNumber& assembly) {
    for (const Record& row : fifoRowsOf(run, "cislopz", assembly)) {
        if (row[skrohb::cislouc].isEmpty() && !row[skrohb::skstr] && !run.isPriced(row))
            return false;
    }
    return true;
}

Decimal pricedQuantity(StockRun& run, const QString& request) {
    Decimal quantity;
    for (const Record& row : fifoRowsOf(run, "cislopz", request)) {
        if (row[skrohb::cislouc].isEmpty() && run.isPriced(row))
            quantity += row[skrohb::mnoz];
    }
    return quantity;
}

/// The planned value of the products still to be priced. A request for no stock, which never receives
/// goods, plans none.
std::optional<Decimal> plannedValueLeft(StockRun& run, const DocumentNumber& assembly) {
    std::vector<Record> requests = run.requests().startingWith(assembly).records();
    if (requests.empty())
        return std::nullopt;
    Decimal planned;
    for (const Record& request : requests) {
        if (request[skpzhb::skstr] && request[skpzhb::typ] == u"SK" && !request[skpzhb::zruseno]) {
            const Decimal left = request[skpzhb::mnoz] - pricedQuantity(run, request[skpzhb::cislopz]);
            planned += left * request[skpzhb::djcena];
        }
    }
    return planned;
}

} // namespace

/// A receipt takes what was on its way when it came: what the issuing half had sent by then, less what the
/// earlier receipts took. The walk's order of delivery items is the order of the movements, as it is for the
/// issues that draw on a layer.
Pricing priceTransferReceipt(StockRun& run) {
    const Record& row = run.row();
    const std::optional<Record> request = run.request(row[skrohb::cislopz]);
    if (!request)
        return Pricing::Waits;
    const QString issuing = (*request)[skpzhb::cislopr];
    if (!allPriced(run, fifoRowsOf(run, "cislopz", issuing)))
        return Pricing::Waits;
    const QString delivery = row[skrohb::cislozb];
    const auto isEarlier = [&](const Record& other) { return other[skrohb::cislozb] < delivery; };
    // Notes of another series tell nothing of the order: then all that the issuing half sent counts.
    const bool keysTellOrder = std::ranges::any_of(fifoRowsOf(run, "cislopz", issuing), isEarlier);
    const auto wasSent = [&](const Record& other) { return !keysTellOrder || isEarlier(other); };
    std::vector<Record> received = fifoRowsOf(run, "cislopz", row[skrohb::cislopz]);
    std::erase_if(received, std::not_fn(isEarlier));
    if (!allPriced(run, received))
        return Pricing::Waits;

    const bool bySerialNumber =
        run.rowsCarrySerialNumbers() && !run.isSerialFree(issuing) && run.tracksSerialNumbers(row);
    const std::optional<QString> serialNumber =
        bySerialNumber ? std::optional(row[skrohb::scislo]) : std::nullopt;
    const Goods sent = movedBy(run, issuing, serialNumber, wasSent);
    const Goods taken = movedBy(run, row[skrohb::cislopz], serialNumber, [&](const Record& other) {
        return other[skrohb::cislozb] <= delivery && run.isPriced(other);
    });
    const Decimal quantity = row[skrohb::mnoz];
    if (bySerialNumber && (sent.quantity.isZero() || sent.quantity < quantity)) {
        // The number left without it: a later pass shares the whole issuing item.
        run.makeSerialFree(issuing);
        return Pricing::Waits;
    }
    if (sent.quantity <= 0)
        return Pricing::Waits;

    const Goods left{sent.value - taken.value, sent.quantity - taken.quantity};
    const Decimal value = left.quantity.isZero()      ? Decimal()
                          : quantity == left.quantity ? left.value
                                                      : share(left.value, quantity, left.quantity);
    run.logPrice(value);
    run.writeLayer(value, Decimal(), LayerKey::SerialNumberWhenTracked);
    return Pricing::Done;
}

Pricing priceAssemblyProduct(StockRun& run) {
    const Record& row = run.row();
    const DocumentNumber assembly(row[skrohb::cislopz]);
    if (!componentsPriced(run, assembly))
        return Pricing::Waits;
    const Decimal cost = componentsLeft(run, assembly);
    const std::optional<Decimal> planned = plannedValueLeft(run, assembly);
    if (!planned)
        return Pricing::Waits;

    Decimal value = row[skrohb::skcena];
    if (const std::optional<Record> request = run.request(row[skrohb::cislopz])) {
        const Decimal own = row[skrohb::mnoz] * (*request)[skpzhb::djcena];
        value = *planned == own ? cost : share(cost, own, *planned);
    }
    run.logPrice(value);
    run.writeLayer(value, Decimal());
    return Pricing::Done;
}

} // namespace tavelorn
