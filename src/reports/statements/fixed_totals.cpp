/*
 * Fills in the total rows of two statutory statements directly in the matrix left by the statement
 * generator. MatrixColumn lets the formulas read like the printed form, r(n) being row n of one
 * column. Each `set` writes into the shared matrix at once and later formulas read it back, so the
 * order of the statements matters: a total must be set before any total that uses it.
 */
#include "reports/statements/fixed_totals.h"

#include "platform/values/array.h"
#include "reports/statements/statement_matrix.h"

#include <initializer_list>

namespace tavelorn {
namespace {

/// One column of the matrix, by row number from 1. Each formula replaces its row's cell.
class MatrixColumn {
public:
    MatrixColumn(Array& matrix, int column) : matrix_(matrix), column_(column) {}

    Decimal operator()(int row) const { return matrix_.at(row, column_).as<Decimal>(); }
    // Both ends are included, and `first` above `last` gives zero.
    Decimal range(int first, int last) const {
        Decimal sum;
        for (int row = first; row <= last; ++row)
            sum += (*this)(row);
        return sum;
    }
    Decimal sum(std::initializer_list<int> rows) const {
        Decimal total;
        for (const int row : rows)
            total += (*this)(row);
        return total;
    }
    void set(int row, Decimal value) { matrix_.at(row, column_) = Value(value); }

private:
    // Refers to the caller's matrix without owning it, so two MatrixColumn objects over one matrix
    // see each other's changes.
    Array& matrix_;
    int column_;
};

} // namespace

void SUMVYZZZR() {
    Array& matrix = statementMatrix(47, 2);
    for (int column = 1; column <= 2; ++column) {
        MatrixColumn r(matrix, column);
        // Rows 3, 4 and 8 are needed by row 11, which in turn feeds row 23. With rows 1 and 2 at
        // 100 and 60, row 3 becomes 40.
        r.set(3, r(1) - r(2));
        r.set(4, r.sum({5, 6, 7}));
        r.set(8, r(9) + r(10));
        r.set(11, r(3) + r(4) - r(8));
        r.set(23,
              r(11) - r(12) - r(13) + r(14) - r(15) - r(16) + r(17) - r(18) + r(19) - r(20) - r(21) + r(22));
        r.set(32, r(24) - r(25) + r(26) - r(27) + r(28) - r(29) - r(30) + r(31));
        r.set(33, r(34) + r(35));
        r.set(37, r(23) + r(32) - r(33));
        r.set(40, r(41) + r(42));
        r.set(43, r(38) - r(39) - r(40));
        r.set(45, r(37) + r(43) - r(44));
        r.set(46, r(23) + r(32) + r(38) - r(39));
        // A check row that adds up every row above it, details and totals alike, so it must come
        // last.
        r.set(47, r.range(1, 46));
    }
}

void SUMROZVZR() {
    Array& matrix = statementMatrix(105, 6);
    for (int column = 1; column <= 4; ++column) {
        MatrixColumn r(matrix, column);
        r.set(5, r.range(6, 12));
        r.set(15, r.range(16, 20));
        r.set(22, r.range(23, 28));
        r.set(29, r.range(30, 34));
        r.set(35, r.range(36, 43));
        r.set(44, r.range(45, 47));
        r.set(49, r.range(50, 52));
        // The groups 22, 29, 35 and 44 are complete by now. The totals then climb from 21, 48 and
        // 3 to row 1, although their row numbers run the other way.
        r.set(21, r.sum({22, 29, 35, 44}));
        r.set(48, r(49) + r(53));
        r.set(3, r.sum({4, 5, 13, 14, 15}));
        r.set(1, r.sum({2, 3, 21, 48}));
        r.set(104, r.range(1, 53));
    }
    for (int column = 5; column <= 6; ++column) {
        MatrixColumn r(matrix, column);
        // Liability column 5 is balanced against asset column 3, and column 6 against column 4.
        // Row 1 of those columns was set by the loop above.
        const MatrixColumn assets(matrix, column - 2);
        r.set(59, r.sum({60, 61, 62, 63}));
        r.set(64, r.sum({65, 66, 67}));
        r.set(68, r(69) + r(70));
        r.set(73, r.sum({74, 75, 76}));
        r.set(77, r.range(78, 83));
        r.set(84, r.range(85, 93));
        r.set(94, r.sum({95, 96, 97}));
        r.set(99, r.sum({100, 101, 102}));
        r.set(98, r(99) + r(103));
        r.set(72, r.sum({73, 77, 84, 94}));
        // Row 71 is the remainder of the assets after the other liabilities, so row 72 has to be
        // set first. With assets of 1000 and other liabilities of 900 it becomes 100; rows 55 and
        // 54 then include it, and row 54 comes to 1000 as well.
        r.set(71, assets(1) - r.sum({56, 59, 64, 68, 72, 98}));
        r.set(55, r.sum({56, 59, 64, 68, 71}));
        r.set(54, r.sum({55, 72, 98}));
        r.set(105, r.range(54, 103));
    }
}

} // namespace tavelorn
