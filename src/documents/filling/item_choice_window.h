#pragma once

#include "documents/filling/marking_window.h"
#include "documents/filling/row_choice.h"

namespace tavelorn {

/// "Výběr opravovaných položek": the user marks which rows of a caller's table go on (ZMENA). When it
/// closes, every row is left out (ZRUSENO) exactly when it is not marked; there is no cancel that puts the
/// marks back. The data toolbar's marking buttons work on it.
class seloprdl : public MarkingWindow {
public:
    /// The rows are the caller's, and stay open after the window; `view` chooses the grid's columns.
    seloprdl(Cursor rows, RowChoiceView view);

    /// A ChooseRows that asks in this window, modally.
    static void choose(Cursor& rows, const RowChoiceView& view);

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    RowChoiceView view_;
};

} // namespace tavelorn
