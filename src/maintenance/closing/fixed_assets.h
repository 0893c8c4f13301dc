#pragma once

#include "maintenance/closing/ledger.h"

namespace tavelorn {

/// Carries the asset cards of the fixed-asset unit that the account is bound to into the next firm, with
/// their tax depreciation rolled forward into the new year and its history, and writes the account's balance
/// per card as a line of the closing document: cause "1" on the card's acquisition account, "2" on its
/// accumulated depreciation, "3" on its depreciation expense, "4" on any other account. Each cause has its
/// own counter line on the closing account, which moves with every line. A card retired in the closed year
/// leaves the next firm with its carried lines; cards kept for evidence only are copied as they are.
///
/// With the right AKTDETMAJ (UC) a card that the next firm has already gets its description, place and
/// classification from the closed year again.
void PRENESMAJETEK(LedgerAccount& account, const Unit& bound);

} // namespace tavelorn
