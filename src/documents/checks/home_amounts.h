#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// Gives the items of an invoice in a foreign currency the home amounts that its printed figures are worth at
/// its rate: each VAT code's base and VAT converted once, and the items' total converted once, the base of the
/// largest code taking the heller that the two roundings may leave between them. Converting line by line
/// would leave the books a few hellers away from what the invoice shows. Lines that pay an open item or settle
/// an exchange difference keep their own amounts; nothing happens without a rate, while no item has changed,
/// or under PREPDCENY, where the home amounts are the ones typed.
void settleHomeAmounts(EditedDocument& document);

} // namespace tavelorn
