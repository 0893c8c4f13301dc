#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

// A line of a transfer is stored as two requests that name each other in CISLOPR: the row that the user
// entered, and its twin at the other location. These keep the twin in step with the stored `line`.

/// Writes the twin, inside the line's transaction and with the line's context.
void RovnejSPPar(const Unit& unit, const Record& line, WriteContext context);
/// Cancels it, likewise.
void ZrusSPPar(const Unit& unit, const Record& line, const WriteContext& context);
/// Delivers it, after the line.
void DodejSPPar(Save& save, const Record& line, const Record& working, bool primododat);

} // namespace tavelorn
