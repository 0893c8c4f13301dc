#pragma once

namespace tavelorn {

// The data menu's copy and paste, between windows that have a `datovyobjekt` (windows/mainform.h).

/// Takes the active window's record into `globveta`.
void NACTIDBVETU();
/// Fills the active window's record from `globveta`.
void NAPLNDBVETU();
/// Whether the active window takes part.
bool PRISDBVETU();

} // namespace tavelorn
