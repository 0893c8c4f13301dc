#pragma once

#include "documents/fields/edited_item.h"

namespace tavelorn {

// The terms an item line is priced under: its discount, its VAT code, its price type and whether its unit
// price includes VAT. Each answers whether the item window may go on.

struct DiscountCheck {
    /// The discount field skips an unchanged discount, prices as the window says and keeps the stock value.
    bool fromField = false;
    bool perDistributionUnit = false;
};
/// The discount field `polsleva`, and the hook `V_SLEVA`. Any discount is priced, above 100 too.
bool acceptDiscount(EditedItem& entry, const DiscountCheck& check = {});

/// The surcharge a piece (`snc`, the field `polsnc`): a changed one prices the line again, with VAT in the
/// price as the window or the card says.
bool acceptSurcharge(EditedItem& entry);

struct VatCodeCheck {
    /// The VAT code field also gives the line the account pair of its code and keeps the stock value.
    bool fromField = false;
    /// The window's entry mode is the total with VAT (`bezdph`): the totals stay.
    bool grossEntry = false;
};
/// The VAT code field `poldphkod`, and the hook `V_DPHKOD`. The VAT follows the new code; in net entry the
/// base stays, in gross entry the total.
bool acceptVatCode(EditedItem& entry, const VatCodeCheck& check = {});

/// `polsdph`: the user says whether the unit price includes VAT, and the line is priced so.
bool acceptGrossPrice(EditedItem& entry, bool gross, bool perDistributionUnit = false);

/// A selling price of the item's price list that the price type field offers.
struct PriceLevel {
    QString level; ///< "1" to "8"; blank for none
    Decimal price; ///< in the document's currency
};
/// The levels of the row of the item's price list that holds on the document's date and in its currency,
/// as far as the user may see them; one blank level when there is none.
std::vector<PriceLevel> priceLevels(const EditedItem& entry);
/// `poltypceny`: a chosen level gives the line its price and takes its discount.
bool choosePriceLevel(EditedItem& entry, const PriceLevel& chosen);

} // namespace tavelorn
