#pragma once

namespace tavelorn {

// What the pop-up of a list window's button Aktualizovat offers. Each acts on the window that lent `gcislobj`,
// or else on the active one.

/// The export of the rows shown into an exchange file.
bool ExportCiselnik();
/// The import of a DBF file into the code list.
bool ImportCiselnik();
/// The rows shown, saved through the save-output window.
bool UlozCiselnik();
/// Adds the rows of the code list's template in VZOR\ whose key the code list lacks.
bool ImportujVzor();

} // namespace tavelorn
