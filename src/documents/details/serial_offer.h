#pragma once

#include "core/context/unit.h"

// What an issue may take of the numbered stock: the serial numbers that the item's location holds, with what
// is left of each for this item, and how much of the stock carries no number and may go out under a typed
// one.

namespace tavelorn {

/// How the stock of an item is told apart by serial number (`nulujstlok`).
enum class SerialTracking {
    None = 0,
    /// Every unit carries its number (`serno` of the card).
    EveryUnit = 1,
    /// The card records numbers on receipt and on issue, across all locations.
    Card = 2,
    /// The location records numbers on receipt and on issue.
    Location = 3,
};

/// The tracking of an item at a location: the card's `serno` first, then the location, then the card.
SerialTracking serialTracking(const Unit& unit, const QString& lokace, const Record& card);

/// A serial number offered for an issue.
struct OfferedSerial {
    /// As the list shows it: under the layers' keeping, a character below code 32 reads "#" and two digits.
    QString shown;
    /// The number as it is stored.
    QString scislo;
    Decimal mnoz;
    /// Unit price of the layer that holds it.
    Decimal cena;
};

/// What the serial-number field offers an issue.
struct SerialOffer {
    std::vector<OfferedSerial> entries;
    /// What the candidates cover, before the item's own rows are taken off.
    Decimal total;
    /// Pieces of the location's stock that no offered number covers (`volnych`).
    Decimal volnych;
    /// Only offered numbers may be picked; nothing may be typed.
    bool picksOnly = false;
};

/// The offer for an issue of `kod` at `lokace`. `itemRows` are the item's serial rows in the document's copy
/// that are not cancelled.
SerialOffer offerSerialNumbers(const Unit& unit, const QString& lokace, const QString& kod,
                               SerialTracking tracking, bool jednosc, const Cursor& itemRows);

/// A number as the offer shows it: each character below code 32 as "#" and its code in two digits.
QString shownSerialNumber(const QString& scislo);
/// A number as it is stored: each "#" with two digits after it becomes the character of that code. A "#"
/// without two digits stays as it is.
QString storedSerialNumber(const QString& shown);

} // namespace tavelorn
