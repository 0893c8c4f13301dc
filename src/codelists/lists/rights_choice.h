#pragma once

namespace tavelorn {

/// What adding to a user's list of rights does: shows the window `syprfi` over a copy of the rights that fit
/// the module, unit and location typed in the open user editor. The copy has the alias c_syprfi.
void chooseRightsToAdd();

} // namespace tavelorn
