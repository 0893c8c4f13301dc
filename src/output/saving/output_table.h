#pragma once

#include "platform/values/structure.h"

#include <vector>

namespace tavelorn {

class Cursor;
class Grid;

/// A column of the rows that the save-output window writes, shaped as a table field of the older kinds.
struct OutputColumn {
    /// Upper case, of letters, digits and underscores, at most ten characters, unique within the table.
    QString name;
    /// Text, Number, Date or Logical.
    ValueType type = ValueType::Text;
    /// In characters, as the fixed-width kinds write it; a number's counts its sign and its point.
    int width = 1;
    int decimals = 0;
};

/// What is written: values of the columns' types, text without its trailing blanks.
struct OutputTable {
    std::vector<OutputColumn> columns;
    std::vector<std::vector<Value>> rows;
};

/// The rows, in their order and under their filter, with a value for each column of the grid as the grid
/// shows it. They are the grid's own, or those of a copy of them. A column that is a field keeps the field's
/// width; another is as wide as its values need. The rows stay where they stood. Throws Error for a column
/// whose values are of several types.
OutputTable tableOfGrid(const Grid& grid, Cursor& rows);

/// Columns named so, shaped to the values of the rows, or by the fields where they are given (one for each
/// column, a null one for a computed column).
OutputTable shapedTable(const QStringList& names, std::vector<std::vector<Value>> rows,
                        const std::vector<const FieldDefinition*>& fields = {});

} // namespace tavelorn
