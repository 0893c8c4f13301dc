/*
 * Checks with literal bytes the helpers that take a statement file apart: cutting lines out of a
 * ByteReader, slicing fields by a position counted from 1, and turning their text into numbers,
 * amounts and dates.
 */
#include "bank/import/statement_file.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

TEST(StatementFile, LinesEndInAnyWayAndTheLastNeedsNoEnd) {
    ByteReader file(QByteArray("one\r\ntwo\rthree\nfour\n\r\nlast"));
    QList<QByteArray> lines;
    while (std::optional<QByteArray> line = file.readLine(100))
        lines.append(*line);
    EXPECT_EQ(lines, (QList<QByteArray>{"one", "two", "three", "four", "", "last"}));
}

TEST(StatementFile, ALongerLineComesInPieces) {
    // The limit counts the text alone: "gh" stops at the line end, which is swallowed whole, so
    // the next call starts at "xy".
    ByteReader file(QByteArray("abcdefgh\r\nxy"));
    EXPECT_EQ(file.readLine(3), "abc");
    EXPECT_EQ(file.readLine(3), "def");
    EXPECT_EQ(file.readLine(3), "gh");
    EXPECT_EQ(file.readLine(3), "xy");
    EXPECT_FALSE(file.readLine(3));
}

TEST(StatementFile, FieldsOfFixedWidth) {
    const QByteArray record = "074000000123456789 000001234567+";
    EXPECT_EQ(slice(record, 1, 3), "074");
    EXPECT_EQ(slice(record, 40, 5), "");
    // Position 4 with width 15 takes "000000123456789", whose leading zeros fall away.
    EXPECT_EQ(wholeNumber(slice(record, 4, 15)), 123456789);
    EXPECT_EQ(hundredths(slice(record, 20, 12)), Decimal::fromScaled(1234567, 2));
    EXPECT_FALSE(wholeNumber("12a4"));
    EXPECT_EQ(amount("-1 234,50"), Decimal::fromScaled(-123450, 2));
    EXPECT_EQ(amount("1234.50-"), Decimal::fromScaled(-123450, 2));
    EXPECT_FALSE(amount("12-34"));
    EXPECT_FALSE(amount(""));
}

TEST(StatementFile, DatesInTheBanksOrders) {
    EXPECT_EQ(dateDDMMYY("311225"), Date(2025, 12, 31));
    EXPECT_EQ(dateYYMMDD("251231"), Date(2025, 12, 31));
    EXPECT_EQ(dateYYYYMMDD("20251231"), Date(2025, 12, 31));
    EXPECT_EQ(dateDotted("31.12.2025"), Date(2025, 12, 31));
    // Zeros give the empty Date as a valid result, while 31 February and a wrong length give no
    // result.
    EXPECT_EQ(dateDDMMYY("000000"), Date());
    EXPECT_FALSE(dateDDMMYY("310225"));
    EXPECT_FALSE(dateDDMMYY("3112"));
    EXPECT_FALSE(dateYYYYMMDD("2025-1-1"));
}

} // namespace
} // namespace tavelorn::bank
