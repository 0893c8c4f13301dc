#pragma once

namespace tavelorn {

/// Ends the program, after a question when windows are open. With `zrusudf` the user's grid columns are
/// dropped at the logout, not saved.
void Konec(bool zrusudf = false);

} // namespace tavelorn
