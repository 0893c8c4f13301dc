#pragma once

#include "platform/forms/controls/displays.h"
#include "platform/forms/lists/combo_box.h"

namespace tavelorn {

/// The caption of a field that the posting window adds for some kinds of entries.
using uclabel = Label;
/// The base of the address fields of documents.
using maintext = TextBox;

/// A vehicle's code. It offers the vehicles of the current accounting set, and takes any other code too.
class uccbodkazc : public ComboBox {
public:
    uccbodkazc();
};

} // namespace tavelorn
