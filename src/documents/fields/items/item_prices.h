#pragma once

#include "documents/fields/edited_item.h"
#include "pricing/card.h"

namespace tavelorn {

// The price of an item line in its linked forms: the unit price, the total with VAT, the total without it
// and the VAT. Each check answers whether the item window may go on, and refills the other forms.

/// Whether the unit price includes VAT: as the window says (`cenavcdph`), else as the card says for sales.
bool isGrossPrice(const EditedItem& entry, const Card& card);

/// How the stock value of a line follows its amounts.
enum class StockValue {
    Full,  ///< a received invoice's stock line at the current stock price, any other at its own price
    Short, ///< always at its own net price
};
void refreshStockValue(EditedItem& entry, const Card& card, StockValue form);

struct UnitPriceCheck {
    /// The unit price field does more than its hook: it skips an unchanged price, puts the document's
    /// discount back on the engine's price, keeps the stock value and the first price in ZEME.
    bool fromField = false;
    /// The price is for a distribution unit (`distdjcena`).
    bool perDistributionUnit = false;
};
/// The unit price field `poldjcena`, and the hook `V_DJCENA`.
bool acceptUnitPrice(EditedItem& entry, const UnitPriceCheck& check = {});

/// The line total with VAT: the field `poldcena`, and the hook `V_DCENA`. The total stays, the unit price
/// (or the discount) follows.
bool acceptTotal(EditedItem& entry, bool fromField = false);
/// The total without VAT (`poldcenabez`), typed as `net`.
bool acceptNetTotal(EditedItem& entry, Decimal net);
/// `V_DCENADPH`: the VAT of the line, which follows into the home currency.
bool acceptVat(EditedItem& entry);

// The same in the home currency, for a document in another one; the document's own amounts stay.

/// Whether the home-currency amounts of the line are shown for editing: a foreign document, `ZMENUCCENU`.
bool showsHomeAmounts(const EditedItem& entry);
/// `polcena`: the total with VAT in the home currency.
bool acceptHomeTotal(EditedItem& entry);
/// `polcenabez`: the home total without VAT, typed as `net`.
bool acceptHomeNetTotal(EditedItem& entry, Decimal net);
/// `polcenadph`: the VAT in the home currency keeps the sign of the total.
bool acceptHomeVat(EditedItem& entry);
/// `polucjcena`: a unit price typed in the home currency. Under NEPREPDJC only the home amounts follow;
/// otherwise it becomes the document's unit price, which its hook checks.
bool acceptHomeUnitPrice(EditedItem& entry, Decimal typed);
/// The unit price in the home currency, as `polucjcena` shows it.
Decimal homeUnitPrice(const EditedItem& entry);

/// What a received stock line costs beyond its price (`poldn`), and its change.
Decimal extraCost(const EditedItem& entry);
bool takesExtraCost(const EditedItem& entry);
void acceptExtraCost(EditedItem& entry, Decimal typed);

} // namespace tavelorn
