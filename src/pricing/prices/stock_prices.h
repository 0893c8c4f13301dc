#pragma once

#include "pricing/card.h"

namespace tavelorn {

enum class Layer { Oldest, Newest };

/// What one unit of an item is worth in stock, in the home currency: by its oldest or newest open layer, else
/// by its last receipt, else by one at another location. The empty location is the current one.
Decimal URCISKLC(const Unit& unit, const QString& location, const QString& code, Layer layer = Layer::Oldest);

/// A stored line; the key of the invoice item counts when both are given.
struct LineKeys {
    QString cislopz;
    QString cislouc;
};

/// The keys of a request or an invoice item.
LineKeys keysOf(const Record& line);

/// The stock price at which a line was delivered, or while it is not, that of its location.
Decimal URCISKLC(const Unit& unit, const QString& location, const QString& code, const LineKeys& line);

/// The stock value of goods bought: a line's net amount in the home currency with the card's incidental
/// costs. It is 0 for any line but a stock receipt on the debit side.
Decimal URCI_POR_CENU(const Card& card, const Record& line);
/// The same for a net amount and a quantity, whatever line they are of.
Decimal withIncidentalCosts(const Card& card, Decimal net, Decimal quantity);
/// The purchase price behind the stock price of one unit.
Decimal withoutIncidentalCosts(const Card& card, Decimal stockPrice);

} // namespace tavelorn
