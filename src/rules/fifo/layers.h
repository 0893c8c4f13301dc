#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// What an issue took from one layer.
struct Draw {
    QString receipt; ///< the layer's CISLOZB
    Decimal quantity;
    Decimal value;
};

/// Takes the quantity of an issuing FIFO row from the open layers of its location and code, oldest first.
/// Refuses the write when they do not cover it.
std::vector<Draw> drawOnLayers(Books& books, const Record& issue);

/// Puts the quantity and value that a consumption row drew back into the layers of its receipt.
void returnToLayers(Books& books, const Record& consumption);

} // namespace tavelorn
