#pragma once

#include "documents/fields/item_control.h"

namespace tavelorn {

/// `mnoz`: the item's quantity, negative for a return. On a line that corrects an invoice's line, the user
/// sees and types the quantity returned, as the items' grid shows it under "Vráceno"; the item keeps it
/// negative, as every return.
class polmnoz : public ItemTextBox {
public:
    polmnoz();
    /// The item windows that price per distribution unit keep the quantity in those units as it is.
    polmnoz& keepsDistributionQuantity() { return keepsDistribution_ = true, *this; }

protected:
    std::vector<Value> hookArguments() override;
    void onPlaced() override;
    void onEnter() override;
    void onLeave() override;

private:
    /// Whether the line returns what an invoice sold.
    bool showsReturned();

    bool keepsDistribution_ = false;
};

} // namespace tavelorn
