#pragma once

namespace tavelorn {

/// Gives the user the register settings that they lack, and sets the session's template users, current units
/// and locations from their rights.
void initpris();

} // namespace tavelorn
