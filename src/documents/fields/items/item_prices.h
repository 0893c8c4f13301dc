#pragma once

#include "documents/fields/item_entry.h"
#include "pricing/card.h"

namespace tavelorn {

// The price of an item line in its linked forms: the unit price, the total with VAT, the total without it
// and the VAT. Each check answers whether the item window may go on, and refills the other forms.

/// Whether the unit price includes VAT: as the window says (`cenavcdph`), else as the card says for sales.
bool isGrossPrice(const ItemEntry& entry, const Card& card);

/// How the stock value of a line follows its amounts.
enum class StockValue {
    Full,  ///< a received invoice's stock line at the current stock price, any other at its own price
    Short, ///< always at its own net price
};
void refreshStockValue(ItemEntry& entry, const Card& card, StockValue form);

struct UnitPriceCheck {
    /// The unit price field does more than its hook: it skips an unchanged price, puts the document's
    /// discount back on the engine's price, keeps the stock value and the first price in ZEME.
    bool fromField = false;
    /// The price is for a distribution unit (`distdjcena`).
    bool perDistributionUnit = false;
};
/// The unit price field `poldjcena`, and the hook `V_DJCENA`.
bool acceptUnitPrice(ItemEntry& entry, const UnitPriceCheck& check = {});

/// The line total with VAT: the field `poldcena`, and the hook `V_DCENA`. The total stays, the unit price
/// (or the discount) follows.
bool acceptTotal(ItemEntry& entry, bool fromField = false);
/// The total without VAT (`poldcenabez`), typed as `net`.
bool acceptNetTotal(ItemEntry& entry, Decimal net);
/// `V_DCENADPH`: the VAT of the line, which follows into the home currency.
bool acceptVat(ItemEntry& entry);

} // namespace tavelorn
