#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// Whether a movement needs serial numbers, what the numbers of an item add up to, and the checks of a whole
// document and of one delivery. Direction is true for a receipt throughout. `card` is the item's row of
// SKCISL.

/// Whether a location records serial numbers in this direction, or with `both` in both (`NEEDSCLOK`). An
/// unknown location does not.
bool NEEDSCLOK(const Unit& unit, const QString& location, bool receipt, bool both = false);

/// Whether a movement of the item needs serial numbers (`NEEDSC`): never where BLOKALLSC switches them off
/// for the location, always for an item with `serno`; in a transfer module the location decides, elsewhere
/// the item's flag for the direction or else the location.
bool NEEDSC(const Unit& unit, bool receipt, const QString& location, const QString& module,
            const Record& card);

/// Whether the stock of the item is kept per serial number (`NEEDZBYVA`).
bool NEEDZBYVA(const Unit& unit, bool receipt, const QString& location, const QString& module,
               const Record& card);

/// The field of a serial row that names its item in an item table of this kind: CISLOZB for "ZBHB",
/// CISLOUC for "UCHB", else CISLOPZ.
Field<QString> serialLineKey(const QString& typpol);

/// The quantity of an item's serial rows (`SUMSC`); of a request with `permittedOnly` only those permitted
/// and not delivered. `typpol` is the kind of the item table: "PZHB", "UCHB" or "ZBHB".
Decimal SUMSC(const Cursor& serials, const QString& typpol, const QString& itemKey,
              bool permittedOnly = false);

/// The quantity entered for a location and code, less the current row when that is the item's own row with
/// this serial number (`SUMSCMNOZ`).
Decimal SUMSCMNOZ(const Cursor& serials, const QString& typpol, const QString& itemKey,
                  const QString& location, const QString& kod, const QString& serialNumber);

/// The free stock of a code's numbers at a location: their stock less what the document's serial rows take
/// of each (`SUMSCSTAV`).
Decimal SUMSCSTAV(const Unit& unit, const Cursor& documentSerials, const QString& typpol,
                  const QString& location, const QString& kod);

/// The stock of a serial number, or with an empty one of all numbers of the code (`SUMSTAVSC`).
Decimal SUMSTAVSC(const Unit& unit, const QString& location, const QString& kod, const QString& serialNumber);

/// Whether a number is entered twice (`FOUNDREC`). The current row of `serials` is the one being entered, or
/// being edited when it is not new.
bool FOUNDREC(const Cursor& serials, const QString& location, const QString& kod, const QString& serialNumber,
              bool newRow);

/// The serial numbers of one delivery row (`KONTRSCZB`): 0, POLOZKY 34 when needed numbers do not add up
/// to the quantity, POLOZKY 35 when numbers that are not needed exceed it.
int KONTRSCZB(const Unit& unit, const Cursor& serials, const QString& requestKey, const QString& deliveryKey,
              bool receipt, const QString& location, Decimal quantity, const Record& card);

/// The serial numbers of a document before it is saved (`KONTRSC`): 0, ULOZENI 18 when an item's numbers
/// do not fit the quantity it moves (that item is then the current row of the item copy), or ULOZENI 19
/// when a transfer receipt carries a number that the issue did not. Without `strict` the right NUTNESC
/// decides.
int KONTRSC(EditedDocument& document, std::optional<bool> strict = {});

/// The serial numbers of a document's released items (`KONTROLASERC`): each changed stock row that needs
/// numbers must have as many of them marked for release (URREZ) as it has released (MNPOVO), the product of a
/// production order anything from that up to its quantity. 0, or 18 with the first row that breaks it current
/// in the item copy; always 0 outside stock modules.
int KONTROLASERC(EditedDocument& document);

} // namespace tavelorn
