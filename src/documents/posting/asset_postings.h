#pragma once

#include "core/context/unit.h"

#include <optional>

namespace tavelorn {

/// A line of the posting window on a fixed-asset card: its acquisition ("1"), accumulated depreciation
/// ("2"), depreciation ("3") or disposal by sale, activation, shortage or end of life ("4" to "7").
struct AssetMovement {
    QString cause;
    /// The card as it stood before the line; nothing when it is missing.
    std::optional<Record> card;
    /// The user agreed to move the end of depreciation with a partial disposal or a later addition.
    bool moveEnd = false;
};

/// The card of that number, read in its own unit's table.
std::optional<Record> readAssetCard(Database& firm, const DocumentNumber& card);

/// A disposal is posted as a credit of the acquisition account, with the lines that it takes along.
bool isDisposal(const QString& cause);
/// The card's account that a line of the cause goes to.
QString assetAccountFor(const Record& card, const QString& cause);
/// The debit side for an acquisition or depreciation, the credit side for a disposal.
bool assetSideFor(const QString& cause);

/// Why the line cannot be posted: a message number of the group UCKONT, or 0. `amount` is the line's.
int assetRefusal(const AssetMovement& movement, Decimal amount);
/// Whether the save asks to move the end of depreciation: a partial disposal, or an addition to an asset
/// already acquired, with ZMENAUODP and an end set.
bool asksToMoveEnd(const AssetMovement& movement, Decimal amount);

/// After the main line, inside the transaction of the lines: the accumulated-depreciation and disposal
/// lines that hang on it, and then the card's dates. `main` is the stored line; the answer is the IDENT of
/// the line written last.
QString postAssetLines(const Unit& unit, const Record& main, const AssetMovement& movement);

} // namespace tavelorn
