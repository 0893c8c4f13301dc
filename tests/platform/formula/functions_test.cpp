/*
 * Checks the built-in functions by evaluating formulas and comparing the results, and checks how
 * masks turn values into text. Several cases join a few calls into one expected value, as text or
 * as digits of a number. The array cases share one array and must stay in order.
 */
#include "formula_test.h"

#include "platform/formula/mask.h"

namespace tavelorn {
namespace {

using Functions = FormulaTest;

// Positions count from one. SUBSTR beyond the end or from 0 gives an empty text, a negative length
// counts as none, and PADL cuts what is too long. CHRTRAN replaces the comma by a dot and drops
// the blank, which has no counterpart. Repeated separators count as one for GETWORDNUM, so b is
// the second word. CHR and ASC use the codes of code page 1250.
TEST_F(Functions, Text) {
    expectValues({
        {"UPPER('žluť') + lower('ŘÁ') + PROPER('jAN čech')", "ŽLUŤřáJan Čech"},
        {"ALLTRIM(' a ') + LTRIM(' b ') + TRIM(' c ')", "ab  c"},
        {"LEFT('abc', 2) + RIGHT('abc', 9) + LEFT('abc', -1)", "ababc"},
        {"SUBSTR('abcde', 2, 2) + SUBSTR('abcde', 4) + SUBSTR('abc', 9) + SUBSTR('abc', 0)", "bcde"},
        {"PADR('ab', 4) + PADL(7, 3, '0') + PADC('x', 4, '*') + PADL('long', 2)", "ab  007*x**lo"},
        {"REPLICATE('ab', 2) + SPACE(2) + SPACE(-1)", "abab  "},
        {"AT('a', 'banana', 2)", 4},
        {"AT('a', 'banana', 4) + AT('', 'a') + AT('A', 'a')", 0},
        {"ATC('Á', 'bá')", 2},
        {"RAT('a', 'banana', 2)", 4},
        {"RAT('b', 'banana', 2)", 0},
        {"OCCURS('a', 'banana')", 3},
        {"STRTRAN('a.b.c.d', '.', '-', 2, 1) + STRTRAN('x y', ' ')", "a.b-c.dxy"},
        {"CHRTRAN('1 234,5', ', ', '.')", "1234.5"},
        {"STUFF('abcd', 2, 2, 'XYZ')", "aXYZd"},
        {"GETWORDNUM('a,,b,c', 2, ',') + STR(GETWORDCOUNT(' a  b '), 1)", "b2"},
        {"CHR(138) + STR(ASC('ž'), 3)", "Š158"},
        {"LIKE('31?0*', '311000  ') .AND. ISDIGIT('1a') .AND. !ISALPHA('')", true},
    });
}

// Halves are rounded away from zero, so 12.5 shows as 13 and -2.5 becomes -3. STR is ten
// characters wide by default, writes a decimal comma, and gives asterisks when the number doesn't
// fit. The sum of the whole-number functions is -200 + 30 - 1. MOD takes the sign of the divisor,
// and BITTEST counts bits from zero: 1 and 4 make 5, whose bit 2 is set.
TEST_F(Functions, Numbers) {
    expectValues({
        {"STR(12.5)", "        13"},
        {"STR(-12.345, 7, 2)", " -12,35"},
        {"STR(1234, 3)", "***"},
        {"VAL(' 12,5 Kč')", 12.5_d},
        {"ROUND(-2.5, 0)", -3},
        {"ROUND(1250, -2)", 1300},
        {"INT(-2.7) * 100 + CEILING(2.1) * 10 + FLOOR(-0.1)", -171},
        {"MOD(7, -3)", -2},
        {"SQRT(ABS(-6.25))", 2.5_d},
        {"RGB(1, 2, 3)", 0x030201},
        {"BITTEST(BITOR(1, 4), 2)", true},
    });
}

// The expected texts need a clock standing at 9:30 on Monday 16 March 2026. Impossible dates
// become empty ones, and GOMONTH stops at the last day of a shorter month. 15 March is a Sunday,
// day 1 by default and day 7 when weeks start on Monday, hence 10 + 7. The first of January 2027
// still lies in week 53.
TEST_F(Functions, Dates) {
    expectValues({
        {"DTOC(DATE()) + ' ' + TIME()", "16.03.2026 09:30:00"},
        {"DTOS(DATE(2026, 1, 2)) + DTOS({})", "20260102        "},
        {"DTOC({})", "  .  .    "},
        {"CTOD('1.2.26')", Date(2026, 2, 1)},
        {"CTOD('31.2.2026')", Date()},
        {"GOMONTH({31.1.2026}, 1)", Date(2026, 2, 28)},
        {"DOW({15.3.2026}) * 10 + DOW({15.3.2026}, 2)", 17},
        {"CDOW(DATE()) + CMONTH(DATE()) + CMONTH({})", "pondělíbřezen"},
        {"WEEK({1.1.2027}) * 10 + QUARTER({1.4.2026})", 532},
        {"TTOC(DATETIME() + 61, 1)", "20260316093101"},
        {"TTOC(CTOT('1.2.2026 3:04'), 2)", "03:04:00"},
    });
}

// Branches not chosen are not evaluated, so 1 / 0 and the unknown name nic do no harm. ICASE
// without a fitting case gives .F. BETWEEN and INLIST compare text up to the length of the bound
// or list item, which is why '3991' lies within '399' and 'FV01' matches 'FV'.
TEST_F(Functions, ChoicesAndTypes) {
    const Scope lent{{"n", 2}};
    expectValues({
        {"IIF(n = 2, 'yes', 1 / 0)", "yes"},
        {"ICASE(n = 1, nic, n = 2, 'two', nic)", "two"},
        {"ICASE(n = 1, 'one')", false},
        {"BETWEEN(n, 2, 3) .AND. BETWEEN('3991', '300', '399') .AND. !BETWEEN(n, 3, 4)", true},
        {"INLIST('FV01', 'FP', 'FV') .AND. !INLIST(n, 1, 3)", true},
        {"MIN(3, n, 5) + MAX(1, n)", 4},
        {"EMPTY('  ') .AND. EMPTY({}) .AND. EMPTY(0) .AND. !EMPTY(n)", true},
        {"EVL('', 'else')", "else"},
        {"TYPE('n') + TYPE('nic') + TYPE('{') + VARTYPE({}) + VARTYPE(nic)", "NUUDU"},
        {"EVALUATE('n * 2')", 4},
    });
}

TEST_F(Functions, Arrays) {
    // A single index counts along the rows: a[5] is a[3, 1] and a[3, 2] is the sixth element. The
    // first column thus holds c, a, b.
    runCommand("DIMENSION a[3, 2]\na[1, 1] = 'c'\na(2, 1) = 'a'\na[5] = 'b'\na[3, 2] = 9");
    // The later cases change the array. Sorting moves whole rows, so the 9 travels with b into row
    // 2. Deleting row 1 shifts the others up and leaves .F. in the last row, and inserting at 2
    // pushes c back to row 3.
    expectValues({
        {"ALEN(a) * 100 + ALEN(a, 1) * 10 + ALEN(a, 2)", 632},
        {"ASCAN(a, 9) * 10 + ASCAN(a, 'x')", 60},
        {"ASUBSCRIPT(a, 4, 1) * 10 + ASUBSCRIPT(a, 4, 2)", 22},
        {"ASORT(a)", 1},
        {"a[1] + a[2, 1] + STR(a(2, 2), 1) + m.a(3, 1)", "ab9c"},
        {"ADEL(a, 1) = 1 .AND. a[1] = 'b' .AND. !a[3, 1]", true},
        {"AINS(a, 2) = 1 .AND. !a[2, 1] .AND. a[3, 1] = 'c'", true},
    });
    // The same ASORT worked above. It fails now because the inserted row put .F. among the texts
    // of the first column.
    expectErrors({"a[0]", "a[4, 1]", "a[1, 3]", "a[]", "a[1, 1, 1]", "ASORT(a)", "ADEL(a, 4)"});
}

// Needs no fixture, as masks touch neither the registry nor the variables.
TEST(Mask, ShowsAValue) {
    // A number is rounded first and then fitted: 999.996 becomes 1000.00 and no longer fits, and
    // -0.001 becomes zero and loses its sign. The sign needs a place of its own, so -0.5 in 9.99
    // gives up its leading zero and -12345 in 99 999 becomes asterisks. With a colon in the mask,
    // 130 is shown as 1:30.
    const std::tuple<Value, const char*, const char*> cases[] = {
        {1234.5_d, "999 999.99", "  1 234,50"},
        {1234.5_d, "999,999.99", "  1 234,50"},
        {-234.565_d, "999 999.99", "   -234,57"},
        {-1234, "99 999", "-1 234"},
        {-12345, "99 999", "******"},
        {999.996_d, "999.99", "******"},
        {-0.001_d, "9.99", "0,00"},
        {-0.5_d, "9.99", "-,50"},
        {0, "999.99", "  0,00"},
        {0, "@Z 9 999", "     "},
        {7, "@L 999", "007"},
        {-7, "@L 999", "-07"},
        {7, "@B 999", "7  "},
        {130, "999:99", "  1:30"},
        {12.5_d, "", "12,5"},
        {"žluť ", "@!", "ŽLUŤ "},
        {"abc 12", "!XX-99", "Abc-12"},
        {"11000", "@R 999 99", "110 00"},
        {" a ", "@T", "a"},
        {Date(2026, 3, 16), "99.99.9999", "16.03.2026"},
    };
    for (const auto& [value, mask, expected] : cases)
        EXPECT_EQ(masked(value, mask), expected) << value << " in " << mask;
}

} // namespace
} // namespace tavelorn
