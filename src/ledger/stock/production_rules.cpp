#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "ledger/stock/price_rules.h"
#include "ledger/stock/row_sums.h"
#include "rules/fifo/portions.h"

// Production: the product takes the value of the material and of the other items of its document, material
// taken back the value at which it was issued, and each item the price that its rows posted.

namespace tavelorn {
namespace {

/// The closing store that the carry-over of a period makes; products held there are only carried over.
const QString closingStore = "UZ";

/// The pass after which a product no longer waits for material that cannot be priced.
constexpr int lastPatientPass = 60;

bool isProduct(StockRun& run, const Record& row) {
    const std::optional<Record> request = run.request(row[skrohb::cislopz]);
    return request && (*request)[skpzhb::hlav];
}

/// What the material of the document cost: issues less returns, of the items that post a cost. Nothing
/// while a piece of it is still to be priced, unless the run has waited long enough.
std::optional<Decimal> materialCost(StockRun& run, const std::vector<Record>& linked) {
    Decimal cost;
    for (const Record& row : linked) {
        if (isProduct(run, row))
            continue;
        if (!run.isPriced(row)) {
            if (run.pass() > lastPatientPass)
                continue;
            return std::nullopt;
        }
        const std::optional<Record> item = run.item(row[skrohb::cislouc]);
        if (item && !(*item)[skuchb::ucettrz].isEmpty())
            cost += consumedSign(row) * row[skrohb::skcena];
    }
    return cost;
}

/// What the other items of the document add: work and other costs, less stock items posted on the
/// document's own account.
std::optional<Decimal> otherCosts(StockRun& run, const DocumentNumber& production, const QString& account) {
    const std::vector<Record> items = run.items().startingWith(production).records();
    if (items.empty())
        return std::nullopt;
    Decimal cost;
    for (const Record& item : items) {
        if (item[skuchb::typ] != u"SK")
            cost += item[skuchb::cena];
        else if (item[skuchb::ucettrz] == account)
            cost -= item[skuchb::cena];
    }
    return cost;
}

/// The products of the document that the closing store holds.
Decimal heldInClosingStore(StockRun& run, const std::vector<Record>& linked) {
    Decimal value;
    for (const Record& row : linked) {
        if (row[skrohb::lokace] == closingStore && isProduct(run, row))
            value -= consumedSign(row) * row[skrohb::skcena];
    }
    return value;
}

/// What the priced rows of `request` linked to `document` received so far.
Goods receivedSoFar(StockRun& run, const QString& request, const DocumentNumber& document) {
    Goods received;
    for (const Record& row : fifoRowsOf(run, "cislopz", request)) {
        if (document.owns(row[skrohb::cislouc]) && !row[skrohb::mnoz].isZero() && run.isPriced(row))
            received.add(row, -consumedSign(row));
    }
    return received;
}

/// `quantity` of `whole`, worth `value` together, of which `received` has its value already: the piece
/// that completes the whole takes what is left.
Decimal shareOf(Decimal value, Decimal quantity, Decimal whole, const Goods& received) {
    return whole - received.quantity == quantity ? value - received.value : share(value, quantity, whole);
}

Pricing priceProduct(StockRun& run, const Record& request) {
    const Record& row = run.row();
    const DocumentNumber production(row[skrohb::cislouc]);
    const std::vector<Record> linked = fifoRowsOf(run, "cislouc", production);
    if (linked.empty())
        return Pricing::Waits;
    const std::optional<Decimal> material = materialCost(run, linked);
    if (!material)
        return Pricing::Waits;
    const std::optional<Record> header = run.header(production);
    const std::optional<Decimal> others =
        otherCosts(run, production, header ? (*header)[sypohb::ucetno] : "");
    if (!others)
        return Pricing::Waits;

    const Decimal cost = *material + *others - heldInClosingStore(run, linked);
    const Goods received = receivedSoFar(run, request[skpzhb::cislopz], production);
    const Decimal value = shareOf(cost, row[skrohb::mnoz], request[skpzhb::mnoz], received);
    run.logPrice(value);
    run.writeLayer(value, value);

    const Record& item = run.linkedItem();
    if (cost != item[skuchb::dcena] || cost != item[skuchb::cena])
        run.writeItemPrice(item[skuchb::cislouc], cost);
    return Pricing::Done;
}

/// Material taken back comes at the value at which the item named in ARADEK issued it; anything else at the
/// price of its own item.
std::optional<Decimal> valueOfReturn(StockRun& run, const Record& request) {
    const Record& row = run.row();
    const QString source = request[skpzhb::aradek];
    if (source.isEmpty()) {
        const Record& item = run.linkedItem();
        Goods received;
        for (const Record& other : fifoRowsOf(run, "cislouc", item[skuchb::cislouc])) {
            if (!other[skrohb::mnoz].isZero() && run.isPriced(other))
                received.add(other, -consumedSign(other));
        }
        return shareOf(item[skuchb::cena].abs(), row[skrohb::mnoz], item[skuchb::mnoz], received);
    }

    const DocumentNumber document(source);
    Decimal issued;
    for (const Record& other : fifoRowsOf(run, "cislopz", source)) {
        if (!document.owns(other[skrohb::cislouc]))
            continue;
        if (!run.isPriced(other)) {
            if (!other[skrohb::skstr])
                return std::nullopt;
        } else if (!other[skrohb::mnoz].isZero()) {
            issued += consumedSign(other) * other[skrohb::skcena];
        }
    }
    const std::optional<Record> sourceRequest = run.request(source);
    if (!sourceRequest)
        return row[skrohb::skcena];
    return shareOf(issued, row[skrohb::mnoz], (*sourceRequest)[skpzhb::mnoz],
                   receivedSoFar(run, row[skrohb::cislopz], document));
}

Pricing priceOtherReceipt(StockRun& run, const Record& request) {
    const std::optional<Decimal> value = valueOfReturn(run, request);
    if (!value)
        return Pricing::Waits;
    run.logPrice(*value);
    run.writeLayer(*value, *value);
    priceProductionItem(run, Counted::Receipts);
    return Pricing::Done;
}

} // namespace

Pricing priceProductionReceipt(StockRun& run) {
    const Record& row = run.row();
    const std::optional<Record> request = run.request(row[skrohb::cislopz]);
    if (!request)
        return Pricing::Waits;
    if ((*request)[skpzhb::hlav] && row[skrohb::lokace] != closingStore)
        return priceProduct(run, *request);
    return priceOtherReceipt(run, *request);
}

void priceProductionItem(StockRun& run, Counted counted) {
    const Record& item = run.linkedItem();
    if (item[skuchb::cislouc].isEmpty())
        return;
    Decimal posted;
    for (const Record& row : fifoRowsOf(run, "cislouc", item[skuchb::cislouc])) {
        if (!run.isPriced(row))
            return;
        const bool countsPositively = row[skrohb::skstr] == (counted == Counted::Receipts);
        posted += countsPositively ? row[skrohb::uccena] : -row[skrohb::uccena];
    }
    const Decimal price = item[skuchb::skstr] == item[skuchb::ucstr] ? posted : -posted;
    if (price != item[skuchb::dcena] || price != item[skuchb::cena])
        run.writeItemPrice(item[skuchb::cislouc], price);
}

} // namespace tavelorn
