#pragma once

#include "core/context/unit.h"
#include "platform/values/array.h"

namespace tavelorn {

/// Whether an item is the line that rounds its document's total, without VAT of its own: the print gives it
/// beside the totals, outside the items, their tax base and the VAT recapitulation.
bool roundsOutsideVat(const Unit& unit, const Record& item);

/// The VAT recapitulation of an invoice, as its layouts print it (`soup_dph`): a row per VAT code, or per
/// component of a composite code, in the order in which the items first bring it; columns code, rate,
/// description, then base, VAT and their sum in the home currency, and the same in the document currency.
/// At least six rows: the rows without a code have empty texts and zero amounts. Items without a VAT code
/// add nothing, and neither does the rounding line of the total when it bears no VAT: it is no supply.
Array DPHREKAP(const Unit& unit, const DocumentNumber& document);

} // namespace tavelorn
