#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// Tells which program this is, and where its installation lies.
class oaplik00 : public Window {
public:
    oaplik00();

private:
    Layout layout() override;
};

} // namespace tavelorn
