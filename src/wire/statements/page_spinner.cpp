/*
 * Applies one range to both the arrows and the typed number of a spinner.
 */
#include "wire/statements/page_spinner.h"

namespace tavelorn {

Spinner& pageSpinner(Spinner& box, Decimal highest, Decimal step, const QString& mask) {
    box.increment(step).spinRange(0, highest);
    box.range(0, highest).mask(mask);
    return box;
}

} // namespace tavelorn
