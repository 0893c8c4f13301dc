#pragma once

#include <QString>

namespace tavelorn {

/// The alias of the rows of a statement's form, which its layout prints one per row of the matrix.
inline const QString printedRowsAlias = "DocUcVykRadky";

/// The rows of the statement `code` as its form names them (UCVYRA: RADEK, OZNAC, TEXT), in row order, as a
/// result of their own under `printedRowsAlias`, selected. Rows of another statement printed before are
/// replaced.
void selectPrintedRows(const QString& code);

} // namespace tavelorn
