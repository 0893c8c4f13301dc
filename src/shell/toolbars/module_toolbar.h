#pragma once

#include "shell/toolbars/toolbar_settings.h"

namespace tavelorn {

/// The toolbar with a button for each module that the user has chosen and may open.
class modultool : public Window, public ChoosableButtons {
public:
    modultool();

    /// Gives the user a setting of their own for each module that lacks one; from then on none is inherited.
    std::vector<Choice> gendet() override;
    void choose(const std::vector<Choice>& choices) override;

private:
    Layout layout() override;
};

} // namespace tavelorn
