#pragma once

#include "support/bookkeeper.h"

namespace tavelorn {

/// The documents of one trip along the road of an order.
struct OrderTrip {
    DocumentNumber order, note, invoice;
};

/// Takes an order received along its whole road as the windows would, with no window shown: it is entered
/// item by item through the item hooks and saved, all its items are permitted as the reservation window
/// permits them, a delivery note and an issued invoice follow from it as the order register makes them, and
/// the invoice's save posts it. Each document is saved through the save of its kind, with every commit
/// durable.
///
///     OrderRoad road(firm.database(), 20);
///     const OrderTrip trip = road.travel();
///
/// The firm gets goods R1 to R<lines> with a sale price and a large stock, and a partner ALFA. Its folder is
/// the session's firm for each trip, so that two firms can travel in turns. Whatever is refused or left
/// unsaved on the way throws Error.
class OrderRoad {
public:
    OrderRoad(Database& firm, int lines);

    OrderTrip travel();

    /// The goods of the road's lines.
    static QString goods(int line) { return "R" + QString::number(line + 1); }
    Bookkeeper& books() { return books_; }

private:
    DocumentNumber enterOrder();
    void permitAll(const DocumentNumber& order);
    DocumentNumber follow(const DocumentNumber& order, const QString& kind);

    Database& firm_;
    Bookkeeper books_;
    const int lines_;
};

} // namespace tavelorn
