/*
 * Values one unit of an item from the rows of skrohb, and converts between purchase and stock
 * price by the incidental costs on the card. The URCISKLC that takes a layer tries the location's
 * open layers, then its receipts, then the receipts of other locations. The one that takes a
 * line's keys looks first for the row that moved the line, then for the oldest open layer and the
 * last receipt of the one location.
 */
#include "pricing/prices/stock_prices.h"

#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"

namespace tavelorn {
namespace {

// The marks in the tag FIFO.
const QString receiptMark = "T";
const QString openMark = "A";

// The kinds of incidental costs in a card's DN.
constexpr int costsInPercent = 2;
constexpr int costsPerUnit = 3;

// A quantity of zero gives 0 instead of a division by zero.
Decimal perUnit(Decimal value, Decimal quantity) {
    return quantity.isZero() ? Decimal() : value / quantity;
}

Decimal movedAt(const Record& row) {
    return perUnit(row[skrohb::skcena], row[skrohb::mnoz]);
}

QString orCurrent(const QString& location) {
    return location.isEmpty() ? session().gsklokace : location;
}

std::optional<Decimal> openLayerPrice(const Unit& unit, const QString& location, const QString& code,
                                      Layer layer) {
    // The seek below is the same for both layers, so the direction of the tag alone decides which
    // of the open rows it meets first.
    Cursor layers = unit.open(skrohb::table, "fifo",
                              layer == Layer::Newest ? Direction::Descending : Direction::Ascending);
    if (!layers.seek(location, code, receiptMark, openMark))
        return std::nullopt;
    // A layer with nothing left in zbyva gives a price of 0, not nothing, so the callers take that
    // 0 and look no further.
    return perUnit(layers[skrohb::zbcena], layers[skrohb::zbyva]);
}

/// Receipts without a value are passed over. Nothing when the location has never received the item.
std::optional<Decimal> lastReceiptPrice(const Unit& unit, const QString& location, const QString& code) {
    std::optional<Decimal> price;
    Cursor rows = unit.open(skrohb::table, "fifo", Direction::Descending);
    // Rows run from the newest. When every receipt is worth 0, the result is 0 and not nothing,
    // which keeps URCISKLC from going on to other locations.
    for (const Record& row : rows.startingWith(location, code, receiptMark)) {
        price = movedAt(row);
        if (!price->isZero())
            break;
    }
    return price;
}

} // namespace

Decimal URCISKLC(const Unit& unit, const QString& location, const QString& code, Layer layer) {
    if (const std::optional<Decimal> price = openLayerPrice(unit, orCurrent(location), code, layer))
        return *price;
    if (const std::optional<Decimal> price = lastReceiptPrice(unit, orCurrent(location), code))
        return *price;
    // Reached only when the location has no receipt row at all. The first location with a price
    // other than 0 wins, even if another one received the item later.
    for (const Record& other : unit.open(skjelo::table, "lokace").all()) {
        const Decimal price = lastReceiptPrice(unit, other[skjelo::lokace], code).value_or(0);
        if (!price.isZero())
            return price;
    }
    return 0;
}

LineKeys keysOf(const Record& line) {
    // A row without the field cislouc gets an empty key, which sends URCISKLC to search by
    // cislopz.
    return {line[skuchb::cislopz], line.has(skuchb::cislouc) ? line[skuchb::cislouc] : QString()};
}

Decimal URCISKLC(const Unit& unit, const QString& location, const QString& code, const LineKeys& line) {
    const bool invoiced = !line.cislouc.isEmpty();
    // With neither key there is no delivery to find. This way out also includes the search of
    // other locations, which the path below does not make.
    if (!invoiced && line.cislopz.isEmpty())
        return URCISKLC(unit, location, code);

    Cursor rows = unit.open(skrohb::table, invoiced ? "cislouc" : "pzzb");
    if (rows.seekLast(invoiced ? line.cislouc : line.cislopz, Prefix{"DL"}))
        return movedAt(rows.record());
    if (const std::optional<Decimal> price = openLayerPrice(unit, orCurrent(location), code, Layer::Oldest))
        return *price;
    rows.orderBy("fifo").seekLast(orCurrent(location), code, receiptMark);
    return movedAt(rows.record());
}

Decimal URCI_POR_CENU(const Card& card, const Record& line) {
    if (!card.isStock() || !line[skuchb::skstr] || !line[skuchb::ucstr])
        return 0;
    return withIncidentalCosts(card, line[skuchb::cena] - line[skuchb::cenadph], line[skuchb::mnoz]);
}

Decimal withIncidentalCosts(const Card& card, Decimal net, Decimal quantity) {
    switch (card.row[skcisl::dn]) {
    // With dnproc 5, a net of 200 becomes 200 * 105 / 100 = 210. Only this kind rounds its result.
    case costsInPercent: return (net * (100 + card.row[skcisl::dnproc]) / 100).rounded(2);
    case costsPerUnit: return net + card.row[skcisl::dncena] * quantity;
    default: return net;
    }
}

Decimal withoutIncidentalCosts(const Card& card, Decimal stockPrice) {
    // A price of 0 stays 0; with costs per unit of 3 it would otherwise become -3.
    if (!card.isStock() || stockPrice.isZero())
        return stockPrice;
    switch (card.row[skcisl::dn]) {
    case costsInPercent: return (stockPrice * 100 / (100 + card.row[skcisl::dnproc])).rounded(2);
    // The price is of one unit, so dncena comes off once, while withIncidentalCosts adds it for
    // the whole quantity.
    case costsPerUnit: return stockPrice - card.row[skcisl::dncena];
    default: return stockPrice;
    }
}

} // namespace tavelorn
