#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// Puts the firm, the user and the working date into the title of the main window.
void showLoginInTitle();

/// Refuses a working date outside the firm's period; otherwise closes its dialog and shows it in the title.
bool V_DATUM();

/// Lets the user move the working date within the firm's period.
class sydach00 : public Window {
public:
    sydach00();

private:
    Layout layout() override;
    void takeOver();

    Date datum_;
};

} // namespace tavelorn
