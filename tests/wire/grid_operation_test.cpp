// How a row of the single-plant grid reads its batch and what it makes and issues of it, worked by hand.

#include "wire/statements/grid_operation.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

using namespace gridop;

TEST(GridOperation, ABatchIsOfferedAndReadBackByItsText) {
    const struct {
        QString code;
        bool kruhspec;
        QString text;
        QString grade;
    } cases[] = {
        {"V0550C9D", false, "V|C9D|C9D       |  |", ""},
        {"V0550C9D", true, "V|C9D|C9D       |  |", ""},
        {"H0250N0800AB", false, "H|AB|C9D       |  |", "AB"},
        {"H0250N0800AB", true, "H|N0800AB|C9D       |  |", "AB"},
        {"P0250N0800AB", true, "P|N0800AB|C9D       |  |", "AB"},
        {"E0300X0120GR", false, "E|0120GR|C9D       |  |", "GR"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE((each.code + (each.kruhspec ? " KRUHSPEC" : "")).toStdString());
        const QString text = specificationOf(each.code, "C9D       |  |  ", each.kruhspec);
        EXPECT_EQ(text, each.text);
        EXPECT_EQ(parse(text).batch, "C9D       |  |");
        EXPECT_EQ(gradePart(text, each.kruhspec), each.grade);
    }
}

TEST(GridOperation, TheOutputAndTheInputFollowTheBatch) {
    // A coil of grade AB drawn from 2.50 to 2.00 mm, winding N0800; without an output diameter the input's.
    EXPECT_EQ(outputCode("K", Decimal(25) / 10, Decimal(2), "N0800", "H|AB|X", false, false), "K0200N0800AB");
    EXPECT_EQ(outputCode("K", Decimal(25) / 10, Decimal(), "N0800", "H|AB|X", true, false), "K0250N0800ABP");
    EXPECT_EQ(outputCode("T", Decimal(55) / 10, Decimal(25) / 10, "N0800", "V|C9D|X", false, false),
              "T0250N0800");
    EXPECT_EQ(inputPrefix("H|AB|X", Decimal(25) / 10, false), "H0250");
    EXPECT_EQ(inputPrefix("H|N0800AB|X", Decimal(25) / 10, true), "H0250N0800AB");
    EXPECT_TRUE(matches("H0250N0800AB", "H0250", "H|AB|X", false));
    EXPECT_FALSE(matches("H0250N0800CD", "H0250", "H|AB|X", false));
    EXPECT_TRUE(matches("V0550C9D", "V0550", "V|C9D|X", false));
    EXPECT_TRUE(matches("E0300X0120GR", "E0300", "E|0120GR|X", false));
}

// 7850 × 3.14 × L × D² × n / 4 000 000; coated wire of 3.00 mm over a core of 1.20 mm adds the coating.
TEST(GridOperation, PiecesAreIssuedByTheirWeight) {
    EXPECT_EQ(issuedWeight("V|C9D|X", "N1000", Decimal(2), Decimal(10), true), Decimal(24649) / 100);
    EXPECT_EQ(issuedWeight("V|C9D|X", "N1000", Decimal(2), Decimal(10), false), Decimal(10));
    // Core: 7850 × 3.14 × 1000 × 1.44 × 10 / 4e6 = 88.736; coating: 1332.5 × 3.14 × 1000 × 7.56 × 10 / 4e6
    // = 79.079.
    EXPECT_EQ(issuedWeight("E|0120GR|X", "N1000", Decimal(3), Decimal(10), true), Decimal(167815) / 1000);
}

TEST(GridOperation, ACoilBecomesASemiProductUnlessItsBatchSaysOtherwise) {
    EXPECT_TRUE(makesSemiProduct("K", "H|AB|C9D       |  |"));
    EXPECT_FALSE(makesSemiProduct("K", "E|0120GR|X"));
    EXPECT_FALSE(makesSemiProduct("K", "H|AB|C9PLAIN"));
    EXPECT_FALSE(makesSemiProduct("K", "H|AB|C9LAX"));
    EXPECT_FALSE(makesSemiProduct("T", "H|AB|C9D"));
}

} // namespace
} // namespace tavelorn
