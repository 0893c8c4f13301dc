/*
 * Reads and rearranges arrays whose cells lie row after row in one sequence, with positions from
 * 1. The table at the end ties the functions to their names for findBuiltIn(). Shifting and
 * sorting write into the given array itself and return 1.
 */
#include "platform/formula/engine/operators.h"
#include "platform/formula/functions/built_in.h"
#include "platform/values/array.h"

namespace tavelorn {
namespace {

// Where columns() gives 0, each cell is a row of its own, so nothing below divides by 0.
int rowLength(const Array& array) {
    return std::max(array.columns(), 1);
}

Value length(Arguments a) {
    const Array& array = a[0].array();
    const int what = a.has(1) ? a.wholeWithin(1, 0, 2) : 0;
    return what == 0 ? array.size() : what == 1 ? array.rows() : array.columns();
}

Value scan(Arguments a) {
    const Array& array = a[0].array();
    for (int position = std::max(a.whole(2, 1), 1); position <= array.size(); ++position) {
        const Value& cell = array.at(position);
        if (cell.type() == a[1].type() && applyBinary(Syntax::Operator::Equal, cell, a[1]).logical())
            return position;
    }
    return 0;
}

/// The row (1) or column (2) of a position.
Value subscript(Arguments a) {
    const Array& array = a[0].array();
    // With 3 columns, position 5 has offset 4: row 4 / 3 + 1 = 2, column 4 % 3 + 1 = 2.
    const int offset = a.wholeWithin(1, 1, array.size()) - 1;
    return (a.wholeWithin(2, 1, 2) == 1 ? offset / rowLength(array) : offset % rowLength(array)) + 1;
}

/// Shifts the rows from the given one on; the array keeps its size.
Value shiftRows(Arguments a, bool inserting) {
    Array& array = a[0].array();
    const int width = rowLength(array);
    const auto row = array.begin() + (a.wholeWithin(1, 1, array.rows()) - 1) * width;
    // Each shift returns the edge of the moved rows, so the fill blanks just the gap; for the last
    // row nothing moves and that row is blanked.
    if (inserting)
        std::fill(row, std::shift_right(row, array.end(), width), Value());
    else
        std::fill(std::shift_left(row, array.end(), width), array.end(), Value());
    return 1;
}

/// Sorts the rows by a column.
Value sort(Arguments a) {
    Array& array = a[0].array();
    const int width = rowLength(array);
    const int column = a.has(1) ? a.wholeWithin(1, 1, width) - 1 : 0;

    // The array is written only after the sort, so an error from compare() leaves it as it was.
    std::vector<std::vector<Value>> rows;
    for (auto row = array.begin(); row != array.end(); row += width)
        rows.emplace_back(row, row + width);
    std::stable_sort(rows.begin(), rows.end(),
                     [column](const auto& x, const auto& y) { return compare(x[column], y[column]) < 0; });

    auto cell = array.begin();
    for (const auto& row : rows)
        cell = std::copy(row.begin(), row.end(), cell);
    return 1;
}

constexpr BuiltIn functions[] = {
    {"ALEN", 1, 2, length},
    {"ASCAN", 2, 3, scan},
    {"ASUBSCRIPT", 3, 3, subscript},
    // These three change the array that they are given.
    {"AINS", 2, 2, [](Arguments a) { return shiftRows(a, true); }, nullptr, false},
    {"ADEL", 2, 2, [](Arguments a) { return shiftRows(a, false); }, nullptr, false},
    {"ASORT", 1, 2, sort, nullptr, false},
};

} // namespace

std::span<const BuiltIn> arrayFunctions() {
    return functions;
}

} // namespace tavelorn
