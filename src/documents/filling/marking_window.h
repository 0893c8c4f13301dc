#pragma once

#include "platform/tables/cursor.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// A tool window in which the user marks rows of a table by a logical field of theirs: its grid draws a
/// marked row white on blue and the others black on white, and its buttons, like the data toolbar's marking
/// buttons, flip the current row's mark or set every mark. On an empty table they say so (POLOZKY 60).
class MarkingWindow : public mainform {
public:
    /// Flips the mark of the current row.
    void selpol();
    void selall() { markAll(true); }
    void selno() { markAll(false); }

protected:
    MarkingWindow(Live<QString> caption, const QString& name, Cursor rows, Field<bool> mark);

    /// The grid `polozky` over the rows, with the marks' colours in place of the view's colour rules.
    maingrid& markingGrid(const ViewCode& view);
    /// `vyber`, `vybervse`, `vybernic` and, apart, `konec` ("Pokračovat", also Esc), which closes the window.
    Layout markingButtons();

    Cursor& rows() { return rows_; }

private:
    /// The marking buttons have nothing to mark on an empty table.
    bool refusesEmpty();
    void markAll(bool marked);
    void afterMarking();

    Cursor rows_;
    Field<bool> mark_;
};

} // namespace tavelorn
