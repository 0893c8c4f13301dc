#pragma once

#include "platform/forms/controls/displays.h"
#include "platform/forms/window.h"

namespace tavelorn {

/// The progress of closing a period, in two bars. Its owner sets them, and closes the window.
class uztepl : public Window {
public:
    uztepl();

    Label& akce;           ///< the current step
    ProgressBar& stavakce; ///< steps done
    Label& stav;           ///< the current item
    ProgressBar& prubeh;   ///< items of the step done

private:
    Layout layout() override;
};

} // namespace tavelorn
