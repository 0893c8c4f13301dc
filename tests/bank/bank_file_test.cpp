/*
 * Checks the pieces that payment files are built from, without a payment order: the line builder
 * with its padding and encoding, the accent fold, and the conversions of amounts, dates, account
 * numbers and currencies. Each test compares results with literals, so the tests share no state.
 */
#include "bank/export/bank_file.h"

#include "platform/values/code_page.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

TEST(BankFile, EveryLineEndsInCrLfInCodePage1250) {
    BankFile file;
    file.text(u"UHL1").digits(42, 6).blanks().left(u"Žďár", 6).end();
    file.hundredths(Decimal::fromScaled(12345, 1), 14).zeroPadded(u" 308 ", 4).end();
    EXPECT_EQ(file.lines(), 2);
    EXPECT_EQ(decode(file.bytes()), u"UHL1000042 Žďár  \r\n000000001234500308\r\n");
    // Byte 11 follows 4 letters, 6 digits and a blank; a single byte for the letter shows that the
    // text was encoded and not left as UTF-8.
    EXPECT_EQ(file.bytes().mid(11, 1), encode(u"Ž"));
    EXPECT_EQ(file.bytes().size(), 17 + 2 + 18 + 2);
}

// A capital stays a capital: the firm's name in capitals reaches the bank in capitals, without its accents.
TEST(BankFile, TheFoldTakesTheAccentsOffAndKeepsTheCase) {
    EXPECT_EQ(bankFold(u"ŽĎÁR A.S."), u"ZDAR A.S.");
    EXPECT_EQ(bankFold(u"PAPÍRNICTVÍ LÍPA S.R.O."), u"PAPIRNICTVI LIPA S.R.O.");
    EXPECT_EQ(bankFold(u"Příliš žluťoučký kůň úpěl ďábelské ódy"), u"Prilis zlutoucky kun upel dabelske ody");
    EXPECT_EQ(bankFold(u"ÄËÖÜäëöü ĹĽŔŚŹŃĆ ß"), u"AEOUaeou LLRSZNC ß");
}

TEST(BankFile, AmountsDatesAndAccounts) {
    // 12.345 is 1234.5 hundredths; the half goes away from zero on both sides.
    EXPECT_EQ(hundredthsOf(Decimal::fromScaled(12345, 3)), 1235);
    EXPECT_EQ(hundredthsOf(Decimal::fromScaled(-12345, 3)), -1235);
    const Date date(2026, 3, 7);
    EXPECT_EQ(ddmmyy(date), "070326");
    EXPECT_EQ(yymmdd(date), "260307");
    EXPECT_EQ(yyyymmdd(date), "20260307");
    EXPECT_EQ(kodujCU(0, 1234567890), "0896123457000000");
    EXPECT_EQ(kontrCU(0, 1234567899), 0);
    EXPECT_EQ(kontrCU(0, 1234567890), 1);
    EXPECT_EQ(kontrCU(19, 2000145399), 0);
    EXPECT_EQ(bankCurrency("Kč"), "CZK");
    EXPECT_EQ(bankCurrency("eur"), "EUR");
}

} // namespace
} // namespace tavelorn::bank
