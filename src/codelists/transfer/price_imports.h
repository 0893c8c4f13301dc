#pragma once

#include <QString>

namespace tavelorn {

// The imports of the price file of the ordering system into the session's stock set.

/// ImpCeny: the sale price list's rows of the file's days, one price level a line, all written at the end in
/// one step; a day that the list holds already is written into its row, the others are new rows.
void ImpCeny(const QString& path);
/// ImpNakCeny: the purchase prices of the items, from the lines in the home currency written blank.
void ImpNakCeny(const QString& path);
/// Imp: reads a file of the price layout through and writes nothing, then tells the user what it found.
void Imp(const QString& path);

} // namespace tavelorn
