#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

// What a received invoice does to the stock value of its goods: the accompanying costs of the purchase
// (carriage, customs, insurance) spread into the received items, one location for all of them, and the
// purchase prices of the cards.

/// The accompanying costs already spread on the stock items of `items`: what their stock value `skcena`
/// holds beyond their net price.
Decimal spreadCosts(Cursor items);

/// Spreads `total` over the received stock items of the working copy: in proportion to the costs that they
/// carry already, or when none do, to the net price of those whose card takes costs in percent. Only the
/// items of that base take a share, and the last of them takes what rounding leaves, so that the shares add
/// up to the total. False, and nothing changed, when there is nothing to spread over.
bool spreadCosts(EditedDocument& document, Decimal total);

/// Puts every received item of the working copy, and its serial numbers, at the location.
void receiveAt(EditedDocument& document, const QString& location);

/// The cards of the stock items changed in this edit take the net unit price as their purchase price: in
/// the home currency for a card without a currency, in the invoice's for a card in that currency.
void updatePurchasePrices(EditedDocument& document, SaveOutcome& outcome);

} // namespace tavelorn
