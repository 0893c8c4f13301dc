#pragma once

#include "documents/filling/item_target.h"

namespace tavelorn {

// Credit-note items from the invoice that they correct.

/// Appends to `target` a credit item for what of each item of `invoice` is not credited yet, at the credit
/// note's stock side and at open locations.
void PLNUCDOBR(ItemTarget& target, const DocumentNumber& invoice);

enum class CreditMode {
    Credit,      ///< turned against the item, with its amounts negated, linked back to it
    FromInvoice, ///< an invoice's item invoiced on: turned likewise, unless the invoice is being copied
    Copy,        ///< copied unchanged, as a copied document takes it
};

/// Appends one item for `mnoz` of the invoice item `item`. A credit item carries the part of the item's
/// amounts that `mnoz` is of its quantity.
void PLNDOBRPOL(ItemTarget& target, const Record& item, Decimal mnoz, CreditMode mode = CreditMode::Credit);

} // namespace tavelorn
