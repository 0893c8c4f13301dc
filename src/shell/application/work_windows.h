#pragma once

namespace tavelorn {

// The windows that the user works in, as opposed to the toolbars and tools that belong to the login.

/// Whether any is shown. The module menu window does not count, since it holds no work.
bool isWorkWindowOpen();
/// Asks none of them.
void closeWorkWindows();

} // namespace tavelorn
