#pragma once

namespace tavelorn {

/// `KOPIRUJDOKLAD`: a new document of the active document's module, filled from it as from any source but
/// keeping no link to it. Under COPYJINE the user may pick another unit of the module that the unit names
/// (`omodul`); picking none copies into the document's own unit.
void KOPIRUJDOKLAD();

} // namespace tavelorn
