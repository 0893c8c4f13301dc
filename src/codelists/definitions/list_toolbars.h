#pragma once

#include "platform/forms/forms.h"

// Small toolbars for list windows. They act on the work area that is selected when a button is clicked.

namespace tavelorn {

/// Goes to the first and the last row.
class cisltool : public Window {
public:
    cisltool() { setKind(WindowKind::Toolbar); }

protected:
    Layout layout() override;
};

/// Also marks the rows of a selection list, in their field ZMENA.
class vybrtool : public cisltool {
private:
    Layout layout() override;
};

} // namespace tavelorn
