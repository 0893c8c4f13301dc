#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// The toolbar that shows the time left to the automatic logout.
class stoptool : public Window {
public:
    stoptool();

    /// In seconds. It shows at the next refresh().
    int konec = 0;

private:
    Layout layout() override;
};

} // namespace tavelorn
