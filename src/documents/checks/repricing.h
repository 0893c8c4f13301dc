#pragma once

#include "documents/checks/document_vat.h"

namespace tavelorn {

/// Prices every item of a document again and sums its totals anew (`AKTDOKLCENY`). A discount other than 0
/// only gives every priced item that discount at its present unit price; 0 asks the price engine for prices
/// and discounts. Text items and items whose card is gone keep their amounts and count in the totals.
/// `roundTotal` is the document window's total rounding, which runs before the VAT is rounded.
void AKTDOKLCENY(EditedDocument& document, Decimal discount = 0, const TotalRounding& roundTotal = {});

} // namespace tavelorn
