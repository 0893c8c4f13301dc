/*
 * Completes a typed beginning to the bound field of the first matching row, then leaves the
 * verdict to the inherited check.
 */
#include "cards/entry/order_picker.h"

namespace tavelorn {

Verdict OrderPicker::check() {
    const QString typed = value().text();
    if (!typed.isEmpty() && !pickedItem()) {
        Cursor rows = list_.rows();
        if (rows.seek(Prefix{typed}))
            setValue(rows.evaluate(list_.fields.at(boundColumn())));
    }
    return novecombo::check();
}

} // namespace tavelorn
