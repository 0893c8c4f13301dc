#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The report of how the firm's automatic posting is set up: for each kind of document that posts by
/// itself, its units and the accounts that their documents can post to on either side. It reads only code
/// lists and unit rows of the accounting set `books`; `firm` is the firm's row of SYMAIN.
QString accountingDocumentation(const Unit& books, const Record& firm);

/// Writes the report of the session's accounting set into HELP\UCDOKUME.TXT of the start folder, replacing
/// the one before, and shows it (`UCDOKUMENTACE`); a file that cannot be written is told. Always true.
bool UCDOKUMENTACE();

} // namespace tavelorn
