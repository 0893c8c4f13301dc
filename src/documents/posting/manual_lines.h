#pragma once

#include "core/context/unit.h"
#include "documents/posting/asset_postings.h"

namespace tavelorn {

/// What the posting window knows of a line beside the line itself.
struct ManualLine {
    Record line;                   ///< the journal line as the user made it (`dokldata`)
    bool requiresOpenItem = false; ///< its account is kept by a unit's documents (`isaldo`)
    bool openItemSide = false;     ///< the side of the open item's header (`saldoucstr`)
    QString evidence;              ///< the evidence kind of its account (`typevid`)
    QString vatCode;               ///< for an account of kind DK: the code whose account takes the VAT
    Decimal vatAmount;             ///< and that VAT, in the document currency
    /// For a line whose open item is a fixed-asset card.
    std::optional<AssetMovement> asset;
};

/// A line in the home currency that only books the exchange difference of a foreign open item.
bool isPureExchangeDifference(const Unit& unit, const Record& line);

/// Posts a line by hand, with its exchange difference, its VAT line and the open item's internal line, all
/// or nothing. The answer is the line's IDENT; empty when the over-payment check refused it. It may ask the
/// user, and so must not be called inside a transaction.
QString ulozkont(const Unit& unit, ManualLine entry);

/// Cancels a line, the lines that hang on it (its exchange difference and the like) and what its open item
/// keeps of it. Lines are never deleted: they keep their number in lower case.
void delkont(const Unit& unit, const QString& ident);

/// The lines that the user posts by hand, and may remove.
bool isManualLine(const Record& line);
/// Why the user may not remove the line: the number of a message of the group UCKONT, or 0.
int removalRefusal(const Unit& unit, const Record& line);

} // namespace tavelorn
