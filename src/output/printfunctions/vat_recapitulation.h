#pragma once

#include "core/context/unit.h"
#include "platform/values/array.h"

namespace tavelorn {

/// The VAT recapitulation of an invoice, as its layouts print it (`soup_dph`): a row per VAT code, or per
/// component of a composite code, in the order in which the items first bring it; columns code, rate,
/// description, then base, VAT and their sum in the home currency, and the same in the document currency.
/// At least six rows: the rows without a code have empty texts and zero amounts. Items without a VAT code
/// add nothing.
Array DPHREKAP(const Unit& unit, const DocumentNumber& document);

} // namespace tavelorn
