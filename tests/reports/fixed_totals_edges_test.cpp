#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The statement matrix as a statement left it, each cell distinct: row r of column c holds r + 1 000 × c,
/// so that a row taken with the wrong sign, from the wrong row or from the wrong column shows. The figures
/// below are the fixed formulas worked in their order, each seeing the rows computed before it.
class FixedTotalsEdges : public testing::Test {
protected:
    static Array& matrix(int rows, int columns) {
        variables::publish({"gUcVykaz", Value(Array(rows, columns))});
        Array& cells = variables::find("gUcVykaz")->array();
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column)
                cells.at(row, column) = Value(Decimal(row + 1000 * column));
        return cells;
    }

    static void expectRows(const Array& cells, int column, const std::vector<std::pair<int, int>>& rows) {
        for (const auto& [row, value] : rows)
            EXPECT_EQ(cells.at(row, column).as<Decimal>(), value) << "row " << row << ", column " << column;
    }

    const TestFirm firm{{registerRules, registerReports}};
};

TEST_F(FixedTotalsEdges, TheShortLayoutComputesItsTotalRowsInBothColumns) {
    Array& cells = matrix(47, 2);
    EXPECT_TRUE(registry().call("SUMVYZZZR").logical());
    // Column 1: row 3 = 1001 − 1002; row 23 = 998 − 1012 − 1013 + 1014 − … − 1021 + 1022 = −2045; row 47 the
    // sum of rows 1 to 46 as they stand after the other formulas.
    expectRows(cells, 1,
               {{3, -1},
                {4, 3018},
                {8, 2019},
                {11, 998},
                {23, -2045},
                {32, -2},
                {33, 2069},
                {37, -4116},
                {40, 2083},
                {43, -2084},
                {45, -7244},
                {46, -2048},
                {47, 27403},
                {1, 1001},
                {44, 1044}});
    expectRows(cells, 2,
               {{3, -1},
                {4, 6018},
                {8, 4019},
                {11, 1998},
                {23, -4045},
                {32, -2},
                {33, 4069},
                {37, -8116},
                {40, 4083},
                {43, -4084},
                {45, -14244},
                {46, -4048},
                {47, 54403}});
    const Array once = cells;
    registry().call("SUMVYZZZR");
    for (int at = 1; at <= cells.size(); ++at)
        EXPECT_EQ(cells.at(at), once.at(at)) << at;
}

TEST_F(FixedTotalsEdges, TheLongLayoutComputesEachBlockInItsColumnsAndBalancesRow71) {
    Array& cells = matrix(105, 6);
    EXPECT_TRUE(registry().call("SUMROZVZR").logical());
    const std::vector<std::pair<int, int>> assets[] = {
        {{5, 7063},
         {15, 5090},
         {22, 6153},
         {29, 5160},
         {35, 8316},
         {44, 3138},
         {49, 3153},
         {21, 22767},
         {48, 4206},
         {3, 15184},
         {1, 43159},
         {104, 166548}},
        {{5, 14063},
         {15, 10090},
         {22, 12153},
         {29, 10160},
         {35, 16316},
         {44, 6138},
         {49, 6153},
         {21, 44767},
         {48, 8206},
         {3, 30184},
         {1, 85159},
         {104, 328548}},
        {{5, 21063},
         {15, 15090},
         {22, 18153},
         {29, 15160},
         {35, 24316},
         {44, 9138},
         {49, 9153},
         {21, 66767},
         {48, 12206},
         {3, 45184},
         {1, 127159},
         {104, 490548}},
        {{5, 28063},
         {15, 20090},
         {22, 24153},
         {29, 20160},
         {35, 32316},
         {44, 12138},
         {49, 12153},
         {21, 88767},
         {48, 16206},
         {3, 60184},
         {1, 169159},
         {104, 652548}},
    };
    for (int column = 1; column <= 4; ++column)
        expectRows(cells, column, assets[column - 1]);
    // Row 71 takes what row 1 of column 3 (4) holds beyond the other parts, so row 54 equals it.
    expectRows(cells, 5,
               {{59, 20246},
                {64, 15198},
                {68, 10139},
                {73, 15225},
                {77, 30483},
                {84, 45801},
                {94, 15288},
                {99, 15303},
                {98, 20406},
                {72, 106797},
                {71, -50683},
                {55, -44},
                {54, 127159},
                {105, 559275}});
    expectRows(cells, 6,
               {{59, 24246},
                {64, 18198},
                {68, 12139},
                {73, 18225},
                {77, 36483},
                {84, 54801},
                {94, 18288},
                {99, 18303},
                {98, 24406},
                {72, 127797},
                {71, -43683},
                {55, 16956},
                {54, 169159},
                {105, 720275}});
    // What the other block's columns hold stays as the statement left it.
    expectRows(cells, 5, {{1, 5001}, {5, 5005}, {53, 5053}, {104, 5104}});
    expectRows(cells, 1, {{54, 1054}, {59, 1059}, {71, 1071}, {105, 1105}});
}

} // namespace
} // namespace tavelorn
