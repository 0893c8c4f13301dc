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
/// width; another is as wide as its values need, with the decimals of its mask at least. The rows stay where
/// they stood. Throws Error for a column whose values are of several types.
OutputTable tableOfGrid(const Grid& grid, Cursor& rows);

/// What a column knows of its shape beside its values.
struct ColumnShape {
    /// The field that it shows as it stands, which gives the shape; null for a computed column.
    const FieldDefinition* field = nullptr;
    /// The least decimals of a computed number, as its display mask shows them.
    int decimals = 0;
};

/// Columns named so, shaped to the values of the rows, or as the shapes say where they are given (one for
/// each column).
OutputTable shapedTable(const QStringList& names, std::vector<std::vector<Value>> rows,
                        const std::vector<ColumnShape>& shapes = {});

} // namespace tavelorn
