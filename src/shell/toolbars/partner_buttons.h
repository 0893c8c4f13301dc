#pragma once

#include "ui/controls/grid_buttons.h"

namespace tavelorn {

// Buttons for the partner whose code stands in the current row of the current grid.

/// Tells how much of their credit the partner has used.
class CreditButton : public sdoklad {
public:
    CreditButton();

private:
    void onClick() override;
};

/// Opens the partner's card.
class sprkod : public sdoklad {
public:
    sprkod();

private:
    void onClick() override;
};

} // namespace tavelorn
