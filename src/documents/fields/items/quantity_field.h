#pragma once

#include "documents/fields/item_control.h"

namespace tavelorn {

/// `mnoz`: the item's quantity, negative for a return.
class polmnoz : public ItemTextBox {
public:
    polmnoz();
    /// The item windows that price per distribution unit keep the quantity in those units as it is.
    polmnoz& keepsDistributionQuantity() { return keepsDistribution_ = true, *this; }

protected:
    std::vector<Value> hookArguments() override;
    void onLeave() override;

private:
    bool keepsDistribution_ = false;
};

} // namespace tavelorn
