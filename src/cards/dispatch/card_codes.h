#pragma once

#include "core/context/unit.h"

#include <optional>

namespace tavelorn {

/// The stock item that an order's first-quality cards are received into stock as, and dispatched from: for
/// a card product "K…" of ten characters whose 8th is "0", or of eight whose 7th is "0", a code of its own,
/// "T" with the product's digits, the stripe letter and the logo letter and "00"; for any other product the
/// overproduction "NADPRODUKCEI". The output check and the dispatch share it, so that what the one receives
/// the other issues.
struct CardItemCode {
    QString code;
    /// The code whole; a derived code is the start of the item's code.
    bool exact = false;
};

/// The stripe letter of a product character: for "1" "H" with a live HiCo stripe component ("SK#MPHI…") on
/// the order, else "L"; "0" for any other character. The logo letter: "P" when a text of the order's block
/// "A" names a logo, in any letter case.
CardItemCode firstQualityCode(const Unit& unit, const Record& header);

/// The first stock item, in code order, that the code names.
std::optional<Record> cardItemOf(const Unit& unit, const CardItemCode& code);

} // namespace tavelorn
