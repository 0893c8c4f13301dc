#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// While a detail of a line is active, the line's item window (`polobj`) takes no input either, as the
/// document's main window does not; `hold` false gives it back.
inline void holdItemWindow(Window& detail, bool hold) {
    if (const std::shared_ptr<Window> item = detail.mainOfSet().detail("polobj"); item && !item->isClosed())
        item->setEnabled(!hold);
}

} // namespace tavelorn
