#pragma once

namespace tavelorn {

class Cursor;
class Grid;

/// The grid that `ggrid` names, on which the data toolbar acts; null when there is none.
Grid* currentGrid();
/// Its rows, standing on the current one; null likewise.
Cursor* currentGridRows();

} // namespace tavelorn
