#pragma once

#include "platform/values/decimal.h"

#include <vector>

namespace tavelorn {

class Array;
class Record;

/// The cells of a statement while it is computed, by row and column from 1.
class StatementCells {
public:
    /// Throws Error for a statement without rows or columns.
    StatementCells(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    /// Throws Error, naming the cell, outside the statement: a definition may be edited to fewer rows.
    Decimal& at(int row, int column);
    Decimal at(int row, int column) const { return const_cast<StatementCells&>(*this).at(row, column); }

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }

    void publishInto(Array& array) const;
    void readFrom(const Array& array);

private:
    int rows_, columns_;
    std::vector<Decimal> cells_;
};

/// Adds (or subtracts) the part row of a total row of UCVYSU into its total row, in each column of its range.
void applyTotal(StatementCells& cells, const Record& total);

} // namespace tavelorn
