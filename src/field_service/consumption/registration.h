#pragma once

namespace tavelorn {

class Registry;

/// Registers VRATKELMVYR (document, state), which the state action STKELMVYR calls: it shows the window of
/// the material consumed and answers 9999 when the lines were saved, 0 when the user left, and true when
/// there is no such document.
void registerConsumption(Registry& names);

} // namespace tavelorn
