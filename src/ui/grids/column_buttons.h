#pragma once

#include "platform/forms/controls/button.h"

namespace tavelorn {

/// Orders the current grid by its current column, in turn up and down, and goes to the first row.
class seradit : public Button {
public:
    seradit();

protected:
    void onClick() override;
};

/// Tells the total of the current grid's current column.
class secist : public Button {
public:
    secist();

protected:
    void onClick() override;
};

} // namespace tavelorn
