#pragma once

#include "cards/tools/stock_taking.h"
#include "platform/forms/lists/grid_column.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

/// The rows of a count as the plant's stock-taking windows show them: an item a row, by its code, with what
/// the books hold and "Skutečnost" to be typed.
Cursor countedRows(const CountedList& items = {});
/// The items of the rows with what was typed into them.
CountedList countedItems(const Cursor& rows);
/// The columns of the rows' grid, only "Skutečnost" editable.
std::vector<GridColumn> countedColumns();

} // namespace tavelorn
