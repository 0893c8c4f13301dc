#pragma once

namespace tavelorn {

/// Whether the selected table stands on its last row (`Poslstr`); false at its end.
bool Poslstr();
/// Whether it stands on the last row of its document (`PoslDostr`); false at its end.
bool PoslDostr();
/// Makes the page footer of the running print read "Poslední strana" (`Poslednistrana`).
void Poslednistrana();

} // namespace tavelorn
