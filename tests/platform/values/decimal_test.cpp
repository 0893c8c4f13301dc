/*
 * Checks decimal numbers: exact arithmetic within 34 digits, rounding, text in both directions,
 * conversion to integers and the Czech way of writing them. What has no finite result throws,
 * whereas text that cannot be read and units that do not fit come back as no value. A loop over
 * pseudo-random numbers then checks that order, text and rounding agree with the arithmetic.
 */
#include "platform/values/czech.h"
#include "platform/values/decimal.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <random>

namespace tavelorn {
namespace {

TEST(Decimal, ArithmeticIsExactAndFinite) {
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    EXPECT_EQ(10.99_d * 3 * 90 / 100, 29.673_d);
    EXPECT_EQ((2_d / 3).toString(), "0.6666666666666666666666666666666667");
    // The remainder takes the sign of the divisor: -7 is 3 × -3 + 2, and 7.5 is -2 × -4 - 0.5.
    EXPECT_EQ(-7_d % 3, 2);
    EXPECT_EQ(7.5_d % -2, -0.5_d);
    EXPECT_EQ(power(1.1_d, 3), 1.331_d);
    EXPECT_EQ(power(-2, -3), -0.125_d);
    // Rounded before comparing, as a root taken through a fractional power need not be exact in
    // its last digits.
    EXPECT_EQ(power(16, 0.25_d).rounded(20), 2);
    EXPECT_EQ(squareRoot(2.25_d), 1.5_d);
    EXPECT_EQ((-2.5_d).toDouble(), -2.5);

    EXPECT_THROW(1_d / 0, Error);
    EXPECT_THROW(1_d % 0, Error);
    EXPECT_THROW(power(10, 7000), Error);
    EXPECT_THROW(squareRoot(-1), Error);
}

TEST(Decimal, RoundsInEveryMode) {
    using enum Rounding;
    // Nearest takes halves away from zero, Up and Down go away from and towards zero, and only
    // Ceiling and Floor depend on the sign. Up counts even the smallest rest, so 1e-90 becomes
    // 0.01.
    const std::tuple<Decimal, int, Rounding, const char*> cases[] = {
        {2.345_d, 2, Nearest, "2.35"}, {-2.345_d, 2, Nearest, "-2.35"}, {2.3449_d, 2, Nearest, "2.34"},
        {-2.341_d, 2, Up, "-2.35"},    {2.340_d, 2, Up, "2.34"},        {-2.349_d, 2, Down, "-2.34"},
        {-2.5_d, 0, Ceiling, "-2"},    {2.1_d, 0, Ceiling, "3"},        {-2.1_d, 0, Floor, "-3"},
        {1235, -1, Nearest, "1240"},   {1e-90_d, 2, Up, "0.01"},        {9e-90_d, 2, Nearest, "0"},
        {2_d / 3, 2, Nearest, "0.67"}, {-0.004_d, 2, Nearest, "0"},     {9.995_d, 2, Nearest, "10"},
    };
    for (const auto& [number, places, mode, expected] : cases)
        EXPECT_EQ(number.rounded(places, mode).toString(), expected) << number;
}

TEST(Decimal, ReadsAndPrints) {
    // Digits beyond the 34th are rounded off, not refused: the 36-digit number ends in 3500
    // instead of 3456.
    const std::pair<const char*, const char*> cases[] = {
        {"-012.500", "-12.5"},
        {"+.05", "0.05"},
        {"5.", "5"},
        {"1e3", "1000"},
        {"15E-4", "0.0015"},
        {"-0.00", "0"},
        {"9.9999999999999999999999999999999995", "10"},
        {"123456789012345678901234567890123456", "123456789012345678901234567890123500"},
    };
    for (const auto& [text, printed] : cases)
        EXPECT_EQ(Decimal::parse(QString(text)).value().toString(), printed);
    for (std::string_view bad : {"", "-", ".", " 1", "1,5", "1.2.3", "1e", "e1", "inf", "nan", "1e9999"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;

    EXPECT_EQ((-12.5_d).toString(2), "-12.50");
    // A number that rounds to zero loses its minus sign.
    EXPECT_EQ((-0.001_d).toString(2), "0.00");
    EXPECT_EQ((0_d * -1).toString(), "0");
}

TEST(Decimal, ConvertsToWholeUnitsOnlyWhenTheyFit) {
    EXPECT_EQ((-12.5_d).toScaled(2), -1250);
    EXPECT_EQ((12.5000_d).toScaled(1), 125);
    // 12.55 does not fit into tenths, so there is no result; it is not rounded silently.
    EXPECT_EQ((12.55_d).toScaled(1), std::nullopt);
    EXPECT_EQ(Decimal(INT64_MIN).toScaled(0), INT64_MIN);
    // The positive counterpart of the smallest 64-bit integer is one more than the largest.
    EXPECT_EQ((-Decimal(INT64_MIN)).toScaled(0), std::nullopt);
    EXPECT_EQ((-2.9_d).toInt(), -2);
    EXPECT_THROW((3e9_d).toInt(), Error);
    EXPECT_TRUE((2.000_d).isWhole());
}

TEST(Decimal, OrderAndTextAgreeWithArithmetic) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(1);
    const auto any = [&] {
        // The shift spreads the sizes from tiny to huge and the scale runs from -5 to 24 places.
        // About every fourth number is divided by 7, which usually fills all its digits.
        const auto units = static_cast<std::int64_t>(random());
        const Decimal number =
            Decimal::fromScaled(units >> random() % 64, static_cast<int>(random() % 30) - 5);
        return random() % 4 == 0 ? number / 7 : number;
    };
    for (int round = 0; round < 5000; ++round) {
        const Decimal a = any(), b = any();
        ASSERT_TRUE((a <=> b) == ((a - b).sign() <=> 0)) << a << ' ' << b;
        ASSERT_EQ(Decimal::parse(a.toString()), a);
        ASSERT_LE((a.rounded(3) - a).abs(), 0.0005_d);
    }
}

TEST(CzechNumbers, ArePrinted) {
    EXPECT_EQ(czech::number(-123456.505_d, 2), "-123 456,51");
    EXPECT_EQ(czech::number(1234567, 0), "1 234 567");
    EXPECT_EQ(czech::fixedNumber(12.5_d, 7, 2), "  12,50");
    // "123,46" needs six characters, so a decimal place is given up to fit five.
    EXPECT_EQ(czech::fixedNumber(123.46_d, 5, 2), "123,5");
    EXPECT_EQ(czech::fixedNumber(-0.125_d, 5, 3), "-,125");
    // 999.5 rounds to 1000, and with no decimals left to drop, the field is filled with stars.
    EXPECT_EQ(czech::fixedNumber(999.5_d, 3), "***");
}

TEST(CzechNumbers, AreRead) {
    EXPECT_EQ(czech::parseNumber(u" -1 234,5"), -1234.5_d);
    EXPECT_EQ(czech::parseNumber(u"  "), 0);
    EXPECT_EQ(czech::parseNumber(u"1e3"), std::nullopt);
    EXPECT_EQ(czech::leadingNumber(u" -12,5 kg"), -12.5_d);
    // Grouping blanks are accepted only when the whole text is read as a number; here the first
    // blank ends it.
    EXPECT_EQ(czech::leadingNumber(u"12 34"), 12);
    EXPECT_EQ(czech::leadingNumber(u"-x1"), 0);
}

} // namespace
} // namespace tavelorn
