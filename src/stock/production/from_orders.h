#pragma once

#include "platform/values/decimal.h"
#include "platform/values/document_number.h"

namespace tavelorn {

// The production orders that a received order keeps for the products it asks for. A unit of received
// orders names one of the two after-save programs in POULOZENI; each makes, item by item, a production order
// for a product with a set decomposition, brings an existing one into line, or stops it when the item is
// cancelled.

/// Up to four production units, each named by its own settings of the order unit (VYMODUL and VYJEDNNO,
/// VY1MODUL and VY1JEDNNO, ...), each selecting its items by its own function (VYKONFCE, VY1KONFCE, ...).
void VYROBAZOBJ();
/// Three selections, all of them on the first production unit.
void VYROBAZVYROBY();

/// Brings the production order `production` into line with the order item `item`, whose quantity to make
/// differs by `difference` from what its production orders make: its product row, reservation levels,
/// components and customer. True in every case.
bool AKTUALIZUJMNOZSTVINAVP(const DocumentNumber& production, Decimal difference, const QString& item);

} // namespace tavelorn
