#pragma once

#include "core/context/unit.h"

// Sums over a document's serial-number working copy and the serial stock, as the serial-number window asks
// them. The copy is read as the caller gives it, filtered to the rows it shows; its position never moves.

namespace tavelorn {

/// The key field of a line of that kind: CISLOPZ, CISLOUC or CISLOZB.
Field<QString> serialLineKey(const QString& typcisla);

/// Whether the copy has the number at the location and code: for a new row in any row, else in another row
/// than `current`.
bool numberEntered(const Cursor& copy, const QString& lokace, const QString& kod, const QString& scislo,
                   bool newRow, std::optional<RecordNumber> current);

/// The quantity of the line's rows in the copy; with `permittedOnly` of its permitted rows not delivered.
Decimal lineSerialQuantity(const Cursor& copy, const QString& typcisla, const QString& key,
                           bool permittedOnly = false);

/// The quantity of the copy's rows of the location and code, less that of `current` when it belongs to the
/// line and has the number.
Decimal otherRowsQuantity(const Cursor& copy, const QString& typcisla, const QString& key,
                          const QString& lokace, const QString& kod, const QString& scislo,
                          std::optional<RecordNumber> current);

/// What the serial stock of the location and code holds beyond the copy's rows, number by number.
Decimal freeSerialStock(const Unit& unit, const Cursor& copy, const QString& typcisla, const QString& lokace,
                        const QString& kod);

/// The pieces in the serial stock of the location and code, or of one number there.
Decimal serialStockOf(const Unit& unit, const QString& lokace, const QString& kod,
                      const QString& scislo = {});

/// The first row of the copy with the number, if any.
std::optional<Record> copyRow(const Cursor& copy, const QString& lokace, const QString& kod,
                              const QString& scislo);

} // namespace tavelorn
