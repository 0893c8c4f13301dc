/*
 * Checks the widths that code128Widths gives for a text: their number, their sum and the check
 * symbol, and that unfit texts raise an Error.
 */
#include "platform/report/code128.h"
#include "platform/values/error.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavelorn::report {
namespace {

TEST(Code128, EverySymbolCharacterTakesElevenModulesAndTheStopThirteen) {
    // Start C, 12, 34, the check (105 + 12 + 2 × 34) % 103 = 82, the stop.
    const std::vector<int> widths = code128Widths("C1234");
    EXPECT_EQ(widths.size(), 4 * 6 + 7u);
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 4 * 11 + 13);
    // The start and the two digit pairs take six widths each, so the check symbol begins at 3 × 6
    // = 18.
    EXPECT_EQ(std::vector<int>(widths.begin() + 18, widths.begin() + 24),
              (std::vector<int>{1, 2, 1, 2, 4, 1}))
        << "82";
}

TEST(Code128, ATextThatTheCodeSetsCannotCarryIsRefused) {
    for (const char* marked : {"", "X12", "C1", "C1A", "BČ", "B\t"})
        EXPECT_THROW(code128Widths(QString::fromUtf8(marked)), Error) << marked;
}

} // namespace
} // namespace tavelorn::report
