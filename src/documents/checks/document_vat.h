#pragma once

#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

/// Rounds the VAT of the codes that are rounded over the whole document, and spreads the difference over
/// their items, so that the items add up to the document's VAT (`KONTRDOKLDPH`). Its running VAT follows.
/// The home amounts of a document in a foreign currency are then settled (settleHomeAmounts()).
void KONTRDOKLDPH(EditedDocument& document);

/// The document total rounding of the document window (`kontrnezaokrcenu`), which is to run first.
using TotalRounding = std::function<void(EditedDocument&)>;

/// Brings the VAT of an invoice up to date and refuses a stored one whose VAT lines are settled a change of
/// base or VAT (`KONTRDPH`): 0, or ULOZENI 3. With ZMENA0DPH a document without VAT may change after the
/// question ULOZENI 35.
int KONTRDPH(EditedDocument& document, const TotalRounding& roundTotal = {});

} // namespace tavelorn
