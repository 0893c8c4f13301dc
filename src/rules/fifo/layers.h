#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// What an issue took from one layer.
struct Draw {
    QString receipt; ///< the layer's CISLOZB
    Decimal quantity;
    Decimal value;
};

/// Whether the stock of an issuing FIFO row is kept per serial number, so that it cannot take another
/// number's layer. `issuer` is the unit of the row's request, `locations` the stock set's SKJELO.
bool isKeptByNumber(const Unit& issuer, Cursor locations, const Record& issue);

/// Takes the quantity of an issuing FIFO row from the open layers of its location and code, oldest first.
/// Refuses the write when they do not cover it.
std::vector<Draw> drawOnLayers(Books& books, const Record& issue);

/// Puts the quantity and value that a consumption row drew back into the layers of its receipt.
void returnToLayers(Books& books, const Record& consumption);

/// Prices the rows that drew on the receipt as the stock re-posting does: its layers whole again at their
/// value, drawn by those rows in the order of their deliveries, the last taker of a layer taking what is left
/// of it. A receipt whose value comes after it was drawn on thus leaves the re-posting nothing to change.
/// Answers the invoice items whose goods have changed their value, and the requests whose uninvoiced issues
/// did, whose receiving side may have to follow.
struct Redrawn {
    QStringList items;
    QStringList issues;
};
Redrawn redrawReceipt(Books& books, const QString& receipt);

} // namespace tavelorn
