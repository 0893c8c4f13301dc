/*
 * Shows the columns of the current grid as a list to tick and reorder, and writes the result back.
 * init takes hold of the grid, fillList loads its allowed columns into columns_ and the list, and
 * nastavsloupce turns the order and ticks of the list into positions, stores them and rebuilds the
 * grid. List items carry indexes into columns_, so the two must be filled together.
 */
#include "ui/grids/column_chooser.h"

#include "ui/grids/maingrid.h"
#include "ui/windows/current_grid.h"

namespace tavelorn {
namespace {

/// A row of the list is a column's caption and its index.
constexpr int indexCell = 1;

} // namespace

winfiltr::winfiltr() : mainform("Výběr zobrazených sloupců") {
    setModal(true);
    method("nastavsloupce", [this] { nastavsloupce(); });
}

Layout winfiltr::layout() {
    const auto apply = [this] {
        nastavsloupce();
        close(true);
    };
    const auto restore = [this] {
        // The column file is reset at once, while the grid itself is rebuilt only by
        // nastavsloupce.
        initzobr(grid_->viewCode().text());
        fillList();
    };
    return Column{
        field<ListBox>("seznam").columns({36, 0}).boundColumn(indexCell).flippedByClick().movable().lines(14),
        label("Pořadí změníte tažením myší nebo klávesami Ctrl+↑ a Ctrl+↓."),
        Buttons{button("command2", "Stan\\<dard", restore), spacer(),
                button("command1", "\\<Nastavit", apply).asDefault(), closeButton()},
    };
}

bool winfiltr::init() {
    auto* grid = dynamic_cast<maingrid*>(currentGrid());
    if (!grid)
        return false;
    grid_ = std::static_pointer_cast<maingrid>(grid->shared_from_this());
    fillList();
    return !columns_.empty();
}

void winfiltr::fillList() {
    columns_ = grid_->allowedColumns();
    // The shown columns come first in their stored order. The returned range holds the hidden
    // ones, which go by caption.
    const auto hidden = std::ranges::stable_partition(columns_, &ViewColumn::shown);
    std::ranges::stable_sort(hidden, TextOrder(), &ViewColumn::caption);

    Items items;
    for (int index = 0; index < std::ssize(columns_); ++index) {
        items.add({columns_[index].caption, index});
        items[index].checked = columns_[index].shown;
    }
    auto& list = control<ListBox>("seznam").items(std::move(items));
    if (!columns_.empty()) // a grid without a view has none, and the window does not open
        list.setCurrentIndex(0);
}

void winfiltr::nastavsloupce() {
    const Items& items = control<ListBox>("seznam").items();
    int shown = 0, hidden = 0;
    for (int index = 0; index < items.count(); ++index) {
        ViewColumn& column = columns_[items[index].cell(indexCell).as<int>()];
        column.shown = items[index].checked;
        // Shown and hidden columns are counted apart: ticked A, unticked B and ticked C get 1, 1
        // and 2.
        column.position = column.shown ? ++shown : ++hidden;
    }
    storeColumns(columns_);
    grid_->nastavgrid();
    grid_->refresh();
}

} // namespace tavelorn
