/*
 * Two buttons that hand the current column of the current grid to its sorting or summing method.
 * Both first go through focusCurrentGrid, which gives the grid the focus, and do nothing when it
 * returns null.
 */
#include "ui/grids/column_buttons.h"

#include "ui/grids/maingrid.h"
#include "ui/windows/current_grid.h"

namespace tavelorn {
namespace {

/// Null when there is none, or it has no column to work on.
maingrid* focusCurrentGrid() {
    auto* grid = dynamic_cast<maingrid*>(currentGrid());
    // The handlers dereference currentColumn without a check of their own, so a missing one must
    // be refused here.
    if (!grid || !grid->cursor() || !grid->currentColumn())
        return nullptr;
    grid->setFocus();
    return grid;
}

} // namespace

seradit::seradit() {
    named("seradit").icon("view-sort-ascending").toolTip("Seřadit podle sloupce");
}

void seradit::onClick() {
    if (maingrid* grid = focusCurrentGrid()) {
        grid->IndexSloupec(*grid->currentColumn());
        grid->moveToFirst();
    }
}

secist::secist() {
    named("secist").caption("S").icon("accessories-calculator").toolTip("Sečíst sloupec");
}

void secist::onClick() {
    if (maingrid* grid = focusCurrentGrid())
        grid->SumSloupec(*grid->currentColumn());
}

} // namespace tavelorn
