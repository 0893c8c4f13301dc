#include "documents/fields/items/quantity_field.h"

#include "handles/skpzhb.h"

namespace tavelorn {

polmnoz::polmnoz() {
    mask("99999999.999");
}

std::vector<Value> polmnoz::hookArguments() {
    std::vector<Value> arguments = ItemTextBox::hookArguments();
    if (keepsDistribution_)
        arguments.push_back(Decimal(1));
    return arguments;
}

void polmnoz::onLeave() {
    ItemTextBox::onLeave();
    if (item().has(skpzhb::ucstr) && worksFast(entry()))
        moveFocusTo(*this, {"uloz"});
}

} // namespace tavelorn
