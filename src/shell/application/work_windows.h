#pragma once

#include <QStringList>

namespace tavelorn {

// The windows that the user works in, as opposed to the toolbars and tools that belong to the login.

/// Whether any is shown. The module menu window does not count, since it holds no work.
bool isWorkWindowOpen();
/// Asks none of them.
void closeWorkWindows();
/// The captions of those shown, in the order of their last activation.
QStringList openWorkWindowCaptions();
/// Those shown come in front of the module menu and the rest, keeping their order among themselves.
void bringWorkWindowsForward();

} // namespace tavelorn
