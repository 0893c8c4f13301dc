#pragma once

#include "platform/values/value.h"

#include <vector>

namespace tavelorn {

/// An array of formulas, of one or two dimensions. Positions count from 1, as formulas do; one outside the
/// array throws Error. New cells are false.
class Array {
public:
    /// `columns` 0 makes it one-dimensional.
    explicit Array(int rows = 1, int columns = 0);
    explicit Array(std::vector<Value> cells, int columns = 0);

    int size() const { return static_cast<int>(cells_.size()); }
    int rows() const;
    int columns() const { return columns_; }

    /// The cells counted row by row.
    Value& at(int position);
    const Value& at(int position) const;
    Value& at(int row, int column);
    const Value& at(int row, int column) const;

    /// Keeps the cells in their order.
    void resize(int rows, int columns = 0);

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    std::vector<Value> cells_;
    int columns_ = 0;
};

} // namespace tavelorn
