#pragma once

#include <QString>

namespace tavelorn {

/// Writes the code lists that the settings export into a numbered file of the export folder, or appends them
/// to `file`; `withoutFrame` leaves the frame out. Tells where the file is and offers to mail it.
bool EXPORTCISL(const QString& file, bool withoutFrame);
/// Asks for a code-list exchange file and merges it.
bool IMPORTCISL();
/// Writes the stock of each item at each location, where there is some, into STAV.EST of the export folder or
/// into `file`, appended when `append`.
void EXPORTSTAVU(const QString& file, bool append);

} // namespace tavelorn
