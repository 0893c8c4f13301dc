#pragma once

namespace tavelorn {

class Cursor;
class Grid;

/// The grid that `ggrid` names, on which the data toolbar acts; null when there is none.
Grid* currentGrid();
/// Its rows, standing on the current one; null likewise.
Cursor* currentGridRows();
/// True, the user told, when the row that the user chose in that grid has left it under another login's
/// write, so that its rows stand on one that the user did not choose; from then on that one is the user's.
bool currentGridRowGone();

} // namespace tavelorn
