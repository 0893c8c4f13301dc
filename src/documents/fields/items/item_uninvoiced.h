#pragma once

#include "documents/fields/edited_item.h"

namespace tavelorn {

// An item of an order or a service document is invoiced in parts (`mnozuc`, `ucena`, `ucenadph`). What is not
// invoiced yet is shown beside it, and under the rights may be typed: the line is then the invoiced part plus
// the rest typed.

/// The quantity not invoiced yet, with the sign of the quantity as the window shows it.
Decimal uninvoicedQuantity(const Record& item);
/// The total with VAT, the amount without VAT and the VAT not invoiced yet, in the document's currency.
Decimal uninvoicedTotal(const Record& item);
Decimal uninvoicedNet(const Record& item);
Decimal uninvoicedVat(const Record& item);

/// `V_NEUCTMN`: the quantity not invoiced typed (`neuctmnoz`, else as shown) against the entry memory. The
/// quantity becomes the invoiced part and the rest, which the quantity check judges; a rest of 0 cuts the
/// item back to exactly what is invoiced, amounts and levels too. A refused rest leaves the item as it was.
bool acceptUninvoicedQuantity(EditedItem& entry);

/// `polneuctcena`: the amount without VAT not invoiced, typed as `rest`; the line is priced from its new
/// base.
bool acceptUninvoicedNet(EditedItem& entry, Decimal rest);

/// `polneuctdph`: the VAT not invoiced, typed as `rest`; the totals stay and the base takes up the change.
bool acceptUninvoicedVat(EditedItem& entry, Decimal rest);

} // namespace tavelorn
