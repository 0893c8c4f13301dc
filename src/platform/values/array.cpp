/*
 * Keeps the cells of one or two dimensions in one flat vector, row after row, and works out rows
 * from its size and the width. A width of 0 marks one dimension and counts as 1 in the arithmetic.
 */
#include "platform/values/array.h"

namespace tavelorn {
namespace {

/// A mistyped size in a formula must not use up the memory.
constexpr std::int64_t mostCells = 4'000'000;

std::size_t cellCount(int rows, int columns) {
    // Multiplied in 64 bits, so a huge size reaches the limit check instead of overflowing.
    const std::int64_t count = std::int64_t{rows} * std::max(columns, 1);
    if (rows < 0 || columns < 0 || count > mostCells)
        throw Error("Neplatné rozměry pole.");
    return count;
}

/// From a position that counts from 1 to one that counts from 0.
int offset(int position, int count) {
    if (position < 1 || position > count)
        throw Error(QString("Index %1 je mimo rozsah pole (1 až %2).").arg(position).arg(count));
    return position - 1;
}

} // namespace

Array::Array(int rows, int columns) {
    resize(rows, columns);
}

Array::Array(std::vector<Value> cells, int columns) : cells_(std::move(cells)) {
    // Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, and resize() adds 2
    // cells.
    resize(columns > 0 ? (size() + columns - 1) / columns : size(), columns);
}

int Array::rows() const {
    return size() / std::max(columns_, 1);
}

Value& Array::at(int position) {
    return cells_[offset(position, size())];
}

const Value& Array::at(int position) const {
    return cells_[offset(position, size())];
}

Value& Array::at(int row, int column) {
    return const_cast<Value&>(std::as_const(*this).at(row, column));
}

const Value& Array::at(int row, int column) const {
    const int width = std::max(columns_, 1);
    // With 4 columns, row 2 and column 3 give 1 * 4 + 2 = 6.
    return cells_[offset(row, rows()) * width + offset(column, width)];
}

void Array::resize(int rows, int columns) {
    cells_.resize(cellCount(rows, columns));
    columns_ = columns;
}

} // namespace tavelorn
