#pragma once

#include "codelists/lists/symocisl.h"
#include "core/context/unit.h"

#include <functional>

// The serial numbers of a document line account for its quantity, a row of number and quantity at a time. A
// receipt takes any new number that the line does not have yet; an issue takes what the serial stock of the
// line's location holds and the other rows of the document leave free.

namespace tavelorn {

/// The document line whose serial numbers are entered.
struct SerialLine {
    /// "PZHB" request item, "UCHB" invoice item, "ZBHB" delivery row (`typcisla`).
    QString typcisla;
    /// Its key (`aktcislo`).
    QString key;
    /// The key of the request item it belongs to (its `cislopz`): an invoice line's order line, or the line
    /// itself where it was never ordered.
    QString request;
    QString lokace;
    QString kod;
    Decimal mnoz;
    Decimal dodano;
    Decimal mnpovo;
    /// False for the product of a production or an assembly, which has no item window: then `mnoz` is the
    /// product count and the line never counts as fully permitted.
    bool hasItem = true;
};

/// The row being entered in a serial-number window, with what the window knows of its line.
struct SerialEntry {
    Unit unit;
    /// The row (`dokldata`), and the value its field had on entry (`puvodni`).
    Record row;
    Value puvodni;
    SerialLine line;
    Decimal sczbyva;         ///< quantity still to be covered by numbers
    Decimal zadanosc;        ///< quantity covered already
    bool nutnesc = false;    ///< numbers are required on this line
    bool nutnystav = false;  ///< numbers are tested against the serial stock
    bool jednosc = false;    ///< each number is one piece
    bool novesc = true;      ///< the row is new, not one of the copy
    bool povolsc = false;    ///< the card's permission switch
    bool nulujstlok = false; ///< numbers are kept across locations, under a blank one
    /// The line quantity as the window shows it (`polmnoz`).
    Decimal shownQuantity;
    /// The stored quantity of the row being edited; 0 for a new one.
    Decimal storedQuantity;
    /// Boxes, not notices, for the messages that are notices otherwise.
    bool messageBoxes = false;
};

/// Lets the user choose a row; gives its serial number, or nothing when they leave.
using SerialPick = std::function<std::optional<QString>(Cursor rows, const PickList& list)>;
/// The pick list of the program.
std::optional<QString> pickSerialNumber(Cursor rows, const PickList& list);

/// `V_SCISLO`: whether the row's number may be taken. It may choose the number, clear it or cap the quantity.
/// `copy` is the serial working copy as the window shows it: the rows of the line that are not cancelled;
/// `current` the copy's row being edited, if any.
bool checkSerialNumber(SerialEntry& entry, const Cursor& copy, const SerialPick& pick = pickSerialNumber,
                       std::optional<RecordNumber> current = {});

/// `V_SCMNOZ`: whether the row's quantity may be taken.
bool checkSerialQuantity(SerialEntry& entry, const Cursor& copy, std::optional<RecordNumber> current = {});

/// What the number list of the window offers of the serial stock: the numbers with their free quantity.
struct OfferedNumber {
    QString scislo;
    Decimal volno;
};

/// The quantity that a chosen number brings (rule R): 1 for single pieces, else the least of the row's
/// quantity, `limit` and what the line still lacks.
Decimal serialQuantityFor(const SerialEntry& entry, Decimal limit);

/// What the number list of an issue offers: the numbers of the location and code that the serial stock holds
/// and the copy leaves free.
std::vector<OfferedNumber> offeredNumbers(const SerialEntry& entry, const Cursor& copy);

/// The outcome of `polscis`: the number is taken, or refused.
struct ListedNumber {
    bool accepted = true;
    /// The number list becomes a drop-down list: no more unlisted numbers may be typed.
    bool listOnly = false;
};

/// `polscis`: takes a number typed or chosen in the number list. `chosen` is the list row chosen, if any;
/// `volnych` the pieces that may still go out under unlisted numbers, which it lowers.
ListedNumber takeListedNumber(SerialEntry& entry, const QString& typed,
                              const std::optional<OfferedNumber>& chosen, bool dropDownList,
                              Decimal& volnych);

/// The number as the list shows it, and back.
QString listedNumber(const QString& scislo);
QString unlistedNumber(const QString& shown);

} // namespace tavelorn
