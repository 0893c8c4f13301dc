/*
 * Computes one statement into a matrix of cells. Definition lines add processed account totals to
 * cells, the cells are rounded into counts of the rounding unit, and total rows add cells to other
 * cells. computeStatement drives these steps, and the statement's zaokrpo flag decides whether the
 * ordinary totals come before or after rounding. The account totals must already be open under
 * accountTotalsAlias. The result is published under statementMatrixName, where statementMatrix
 * finds it for other code.
 */
#include "reports/statements/statement_matrix.h"

#include "core/context/unit.h"
#include "handles/uckohb.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/error.h"
#include "pricing/amounts/rounding.h"
#include "reports/statements/account_totals.h"
#include "reports/statements/rounding_correction.h"
#include "reports/statements/statement_cells.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr Field<Decimal> md{"MD"}, dal{"DAL"}, imd{"IMD"}, idal{"IDAL"};
// Total rows of this level wait until the cells are rounded, so they add counts of the rounding
// unit and never exact amounts.
constexpr int totalsAfterRounding = 999;

struct Sums {
    Decimal md, dal, imd, idal;
};

/// The totals of every account whose number begins with the prefix; an empty prefix takes them all.
Sums sumsOf(Cursor& totals, const QString& prefix) {
    Sums sums;
    for (const Record& row : totals.all()) {
        if (!row[uckohb::ucetno].startsWith(prefix))
            continue;
        sums.md += row[md];
        sums.dal += row[dal];
        sums.imd += row[imd];
        sums.idal += row[idal];
    }
    return sums;
}

/// The amount of a line by its amount kind (debit, credit, their difference) and period kind (opening,
/// turnover, closing).
Decimal amountOf(const Record& line, const Sums& sums) {
    const int period = line[ucvypo::typsouctu];
    const auto pick = [period](Decimal before, Decimal within) {
        // Any period other than 1 or 2 gives the closing amount, opening plus turnover.
        return period == 1 ? before : period == 2 ? within : before + within;
    };
    switch (int(line[ucvypo::typcastky])) {
    case 1: return pick(sums.imd, sums.md);
    case 2: return pick(sums.idal, sums.dal);
    // With an opening of 100 debit and 30 credit and a turnover of 50 debit and 20 credit, the
    // closing difference is 70 + 30 = 100. A credit balance comes out negative.
    default: return pick(sums.imd - sums.idal, sums.md - sums.dal);
    }
}

/// The factor that turns a rounded amount into a count of the rounding unit. The half steps count in the
/// whole places below them: multiples of 5 in units, multiples of 0.5 in tenths.
Decimal scaleOf(Decimal places) {
    const int whole = places.rounded(0, Rounding::Down).toInt();
    // Places of -3 give 0.001 and places of 2 give 100.
    return places < 0 ? Decimal(1) / power(10, -whole) : power(10, whole);
}

} // namespace

// Kinds 2 and 3 keep just a positive amount, 5 and 6 just a negative one, and the second of each
// pair turns its sign: -40 gives 0, 0, -40 and 40. Lines over the same accounts can so send a
// balance to different cells by its sign. An unlisted kind passes the amount unchanged.
Decimal processedAmount(int kind, Decimal amount) {
    switch (kind) {
    case 2: return amount > 0 ? amount : Decimal(0);
    case 3: return amount > 0 ? -amount : Decimal(0);
    case 4: return -amount;
    case 5: return amount < 0 ? amount : Decimal(0);
    case 6: return amount < 0 ? -amount : Decimal(0);
    default: return amount;
    }
}

StatementCells::StatementCells(int rows, int columns) : rows_(rows), columns_(columns) {
    // Tested before the product below, because a negative int cast to std::size_t would become a
    // huge cell count.
    if (rows < 1 || columns < 1)
        throw Error(QString("Výkaz musí mít aspoň jeden řádek a jeden sloupec."));
    cells_.assign(std::size_t(rows) * std::size_t(columns), Decimal(0));
}

// Rows and columns count from 1 and the cells lie row by row: with 4 columns, row 2, column 3 is
// index 1 * 4 + 2 = 6. The column needs its own test, since column 5 of row 1 would otherwise land
// in row 2.
Decimal& StatementCells::at(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > columns_)
        throw Error(QString("Buňka %1, %2 leží mimo výkaz o %3 řádcích a %4 sloupcích.")
                        .arg(row)
                        .arg(column)
                        .arg(rows_)
                        .arg(columns_));
    return cells_[std::size_t(row - 1) * std::size_t(columns_) + std::size_t(column - 1)];
}

// A target column of 0 means every column. A source column of 0 means the same column as the
// target, while a fixed one feeds its cell into each target column.
void applyTotal(StatementCells& cells, const Record& total) {
    const int target = total[ucvysu::sumsl];
    const int first = target == 0 ? 1 : target;
    const int last = target == 0 ? cells.columns() : target;
    for (int column = first; column <= last; ++column) {
        const int source = total[ucvysu::sloupec] == 0 ? column : int(total[ucvysu::sloupec]);
        const Decimal part = cells.at(total[ucvysu::radek], source);
        // Kind 1 adds the source cell; any other kind subtracts it.
        cells.at(total[ucvysu::sumrad], column) += total[ucvysu::typzprac] == 1 ? part : -part;
    }
}

namespace {

// The tag sets the order in which the rows are applied. A total that reads a cell filled by
// another total must come after it.
std::vector<Record> totalRowsOf(const QString& code, const QString& tag) {
    return openTable(ucvysu::table, tag).startingWith(code).records();
}

void applyTotals(StatementCells& cells, const std::vector<Record>& totals, bool afterRounding) {
    for (const Record& total : totals)
        if ((total[ucvysu::uroven] == totalsAfterRounding) == afterRounding)
            applyTotal(cells, total);
}

// Rounding leaves a multiple of the unit and the scale turns that into a count: with places of -3,
// a cell rounded to 1235000 becomes 1235.
void roundCells(StatementCells& cells, const Record& statement) {
    const Decimal places = statement[ucvyka::zaokr];
    const QString mode = statement[ucvyka::zaokrtyp];
    const Decimal scale = scaleOf(places);
    for (Decimal& cell : cells)
        cell = ZAOKR(cell, places, mode) * scale;
}

// An absent variable or one that is not text means no.
bool correctionWanted() {
    const std::optional<Value> wanted = variables::find("_SKOREKCI");
    return wanted && wanted->type() == ValueType::Text &&
           wanted->text().trimmed().startsWith("ANO", Qt::CaseInsensitive);
}

/// Each command of the list runs once for every row, with "s.1" to "s.6" standing for that row's cells.
void runSpecialSums(StatementCells& cells, const QString& commands, Value& published) {
    for (const QString& command : commands.split(u'|', Qt::SkipEmptyParts)) {
        for (int row = 1; row <= cells.rows(); ++row) {
            // Each row starts from the unchanged command: with cells 10 and 20, "s.1+s.2" becomes
            // "10+20". Columns that the statement lacks stand as 0.
            QString text = command;
            for (int column = 6; column >= 1; --column)
                text.replace(QString("s.%1").arg(column),
                             column <= cells.columns() ? cells.at(row, column).toString() : QString("0"),
                             Qt::CaseInsensitive);
            // The cells go out before the command and are read back after it, so what it changes
            // in this array reaches the next row and the next command.
            cells.publishInto(published.array());
            runCommand(text);
            cells.readFrom(published.array());
        }
    }
}

} // namespace

// Indexes cells_ directly because at() is not const. The array must have at least as many rows and
// columns as the cells.
void StatementCells::publishInto(Array& array) const {
    for (int row = 1; row <= rows_; ++row)
        for (int column = 1; column <= columns_; ++column)
            array.at(row, column) =
                Value(cells_[std::size_t(row - 1) * std::size_t(columns_) + std::size_t(column - 1)]);
}

void StatementCells::readFrom(const Array& array) {
    for (int row = 1; row <= rows_; ++row)
        for (int column = 1; column <= columns_; ++column)
            at(row, column) = array.at(row, column).as<Decimal>();
}

bool computeStatement(const QString& code) {
    Cursor statements = openTable(ucvyka::table, "vykaz");
    if (!statements.seek(code))
        return false;
    const Record statement = statements.record();
    StatementCells cells(statement[ucvyka::maxr], statement[ucvyka::maxs]);
    Value published{Array(cells.rows(), cells.columns())};
    cells.publishInto(published.array());
    // Released only after the definition is found and StatementCells has accepted its size, so a
    // refused size leaves the earlier matrix published.
    variables::release(statementMatrixName);
    variables::publish({statementMatrixName, published});

    // Several lines may feed one cell, as each adds to it. The account prefix is trimmed because
    // trailing blanks would keep it from matching longer account numbers.
    Cursor& totals = workAreas::get(accountTotalsAlias);
    for (const Record& line : openTable(ucvypo::table, "vykaz").startingWith(code))
        cells.at(line[ucvypo::radek], line[ucvypo::sloupec]) += processedAmount(
            line[ucvypo::typzprac], amountOf(line, sumsOf(totals, line[ucvypo::ucetno].trimmed())));

    const std::vector<Record> byLevel = totalRowsOf(code, "vyur");
    // The highest level and total row first; rows of one total keep their order.
    std::vector<Record> byLevelAndRow = totalRowsOf(code, "vyursu");
    std::ranges::stable_sort(byLevelAndRow, [](const Record& a, const Record& b) {
        return std::pair(a[ucvysu::uroven], a[ucvysu::sumrad]) >
               std::pair(b[ucvysu::uroven], b[ucvysu::sumrad]);
    });
    // Rounding first makes totals agree with the rounded cells they add; totalling first keeps
    // them closer to the exact sums. To the nearest unit, 1.4 and 1.4 total 2 in the first case
    // and 3 in the second.
    if (!statement[ucvyka::zaokrpo]) {
        roundCells(cells, statement);
        applyTotals(cells, byLevel, false);
        applyTotals(cells, byLevel, true);
    } else {
        applyTotals(cells, byLevel, false);
        const bool corrected = correctionWanted() && !byLevel.empty();
        // Copied before roundCells overwrites the cells in place, since the correction compares
        // both states.
        const StatementCells exact = cells;
        roundCells(cells, statement);
        if (corrected) {
            correctRounding(cells, exact, scaleOf(statement[ucvyka::zaokr]), byLevelAndRow);
            if (!statement[ucvyka::sumspec].trimmed().isEmpty())
                runSpecialSums(cells, statement[ucvyka::sumspec], published);
        }
        applyTotals(cells, corrected ? byLevelAndRow : byLevel, true);
    }
    cells.publishInto(published.array());
    return true;
}

Array& statementMatrix(int rows, int columns) {
    const std::optional<Value> matrix = variables::find(statementMatrixName);
    // The type is tested before array() is called, as the name may hold another kind of value. A
    // matrix larger than asked for passes.
    if (!matrix || matrix->type() != ValueType::Array || matrix->array().rows() < rows ||
        matrix->array().columns() < columns)
        throw Error(QString("Součty výkazu potřebují výkaz aspoň o %1 řádcích a %2 sloupcích.")
                        .arg(rows)
                        .arg(columns));
    return matrix->array();
}

} // namespace tavelorn
