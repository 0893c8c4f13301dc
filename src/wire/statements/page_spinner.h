#pragma once

#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// Makes a page's spinner one of 0 to `highest` in steps of `step`: the arrows stop at its ends, a number
/// typed beyond them is refused with the range and the focus kept, and no minus sign can be typed, so no
/// statement is saved with hours, dies or a diameter that the plant cannot have.
Spinner& pageSpinner(Spinner& box, Decimal highest, Decimal step, const QString& mask);

} // namespace tavelorn
