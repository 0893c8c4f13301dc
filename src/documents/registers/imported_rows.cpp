/*
 * Shows the rows of an import in a modal window with a grid and a close button.
 */
#include "documents/registers/imported_rows.h"

namespace tavelorn {

void importrows::showRows(const QString& caption, const Cursor& rows, const ViewCode& view) {
    create<importrows>("ImpRadky", caption, rows, view)->show();
}

// The clone gives the window a position of its own, apart from the caller's.
importrows::importrows(const QString& name, const QString& caption, const Cursor& rows, const ViewCode& view)
    : mainform(caption, name), rows_(rows.clone()), view_(view) {
    setModal(true);
}

Layout importrows::layout() {
    rows_.top();
    return Column{
        Layout(listGrid("radky", view_).over(rows_).lines(16)).stretch(1),
        Buttons{spacer(), closeButton()},
    };
}

} // namespace tavelorn
