#pragma once

#include "pricing/card.h"
#include "pricing/terms.h"

// A line has its amount with VAT, and the VAT within it, in the document's currency (DCENA, DCENADPH) and in
// the home currency (CENA, CENADPH). These routines keep the four in step with each other and with the unit
// price. They answer false when the VAT code cannot be applied; the caller then raises POLOZKY 17.

namespace tavelorn {

/// What a line's unit price means.
struct PriceBasis {
    bool gross = false; ///< it includes VAT
    /// It is for a distribution unit, as far as the line has a quantity of those.
    bool perDistributionUnit = false;
};

/// Whether the unit price of a line includes VAT: the card says so, and only of sales.
bool isPricedGross(const Card& card, const Record& line);
/// Whether a document's unit prices are for distribution units.
bool isPricedPerDistributionUnit(const Unit& unit, const Record& header);

/// Fills the amounts from the unit price, the quantity, the discounts and the surcharge.
bool PLNCENU(const Unit& unit, Record& line, const Currency& currency, PriceBasis basis = {});

/// Which amount the user has typed, and must stay.
enum class Typed {
    Total, ///< the amount with VAT
    Net,   ///< the amount less the VAT that the line still holds
};

/// After DCENA was changed: fills the other amounts, and the unit price, or with PREPPOLSL the discount. It
/// also serves lines that have amounts only.
bool PLNJCENU(const Unit& unit, Record& line, const Currency& currency, Typed typed, PriceBasis basis = {});

/// After CENA was changed on a document in a foreign currency: fills CENADPH and, for a typed net amount,
/// CENA again unless it is to be kept. The amounts in the document's currency stay.
bool PLNUCCENU(const Unit& unit, Record& line, const Currency& currency, Typed typed, bool keepTotal = false);

} // namespace tavelorn
