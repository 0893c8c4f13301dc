#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/document_number.h"
#include "platform/values/record.h"

#include <optional>

namespace tavelorn {

class Unit;

/// The state that a release is tested against, in place of the document's own in the unit's state table:
/// the row of `code` (the document's current state when empty) must meet `condition`, a formula over the
/// state's fields such as "POVYD .AND. POPRIJ" (empty: any row).
struct ReleaseState {
    QString code;
    QString condition;
};

/// Raises the items of a production order that meet `itemCondition` (a formula over item fields, with or
/// without a leading "FOR "; empty: all) to the released level as far as free stock allows
/// (`POVOLDOKLPOL`), under the document's edit lock, which it frees at the end. True when every chosen item
/// was released. Without `state` the document's current state must be a phase that allows the release, else
/// STAVY 20 or 21; a given state that does not hold refuses silently. Items whose serial numbers do not match
/// their open quantity stay as they were (POLOZKY 73).
bool POVOLDOKLPOL(const Unit& unit, const DocumentNumber& doklad, const QString& itemCondition,
                  const std::optional<ReleaseState>& state = std::nullopt);

/// The items that a release chooses by a test written in C++, for a choice that reads beyond the item's own
/// fields (its stock card's commodity). `product` tells whether it is the product that is released, whose
/// release the state's phase tests otherwise.
struct ReleaseChoice {
    RowTest items;
    bool product = false;
};
bool POVOLDOKLPOL(const Unit& unit, const DocumentNumber& doklad, const ReleaseChoice& choice,
                  const std::optional<ReleaseState>& state = std::nullopt);

/// POVOLDOKLPOL as formulas and the document chooser call it: the state condition is tested on the
/// document's current state, and none leaves the test to the state's phase.
bool releaseItems(const Unit& unit, const DocumentNumber& doklad, const QString& itemCondition,
                  const QString& stateCondition);

/// Raises the stock items of a document that meet `itemCondition` to the released level, as its save does
/// (`POVOLDOKLADPRIULOZENI`): without a lock of its own, for the caller holds the document. Items whose
/// serial numbers do not cover what is open stay as they were (POLOZKY 73), whatever the firm keeps them
/// with. To `deliver`, only items whose location the user may deliver are raised, and the save makes their
/// delivery notes even where the unit would not. True when every chosen item was released.
bool POVOLDOKLADPRIULOZENI(const DocumentNumber& doklad, const QString& itemCondition, bool deliver);

} // namespace tavelorn
