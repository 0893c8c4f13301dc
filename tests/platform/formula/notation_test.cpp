/*
 * Checks how formulas are written and read: literals, precedence, comparison of text, the position
 * of errors, and parsing from within a longer statement. Most tests evaluate a text and compare
 * the value. The last two work on the lexer and the syntax tree, which are what lets other code
 * split a formula or read one out of a statement.
 */
#include "formula_test.h"

#include "platform/formula/lexer.h"
#include "platform/formula/syntax.h"

namespace tavelorn {
namespace {

using Notation = FormulaTest;

// Square brackets quote text as well, which allows both kinds of quotes inside. && begins a remark
// except within quotes. A blank formula counts as .T., and {:} is an empty time, unlike the empty
// date {}.
TEST_F(Notation, Literals) {
    expectValues({
        {"12.50", 12.5_d},
        {".5 + 5.", 5.5_d},
        {R"("it's" + '"' + [a"b'c])", R"(it's"a"b'c)"},
        {".t.", true},
        {"{16.3.2026}", Date(2026, 3, 16)},
        {"{^2026-03-16}", Date(2026, 3, 16)},
        {"{^2026-03-16 9:30:05}", DateTime(Date(2026, 3, 16), 9, 30, 5)},
        {"{}", Date()},
        {"{  .  .    }", Date()},
        {"{:}", DateTime()},
        {"1 + 2 && a remark", 3},
        {"'&&'", "&&"},
        {"  ", true},
    });
}

// The power binds tighter than the sign: -4 + 0.5 is -3.5. The remainder takes the sign of the
// divisor, so -7 % 3 is 2. A date less a date gives days, but with a time involved seconds. Minus
// between texts moves the trailing blanks to the end. The right side of AND and OR is not
// evaluated once the left one decides, so unknown and 1 / 0 pass.
TEST_F(Notation, ArithmeticAndPrecedence) {
    expectValues({
        {"0.1 + 0.2 = 0.3", true},
        {"2 + 3 * 4 - 6 / 4", 12.5_d},
        {"10 - 3 - 2", 5},
        {"-2 ^ 2 + 2 ** -1", -3.5_d},
        {"-7 % 3", 2},
        {"{31.1.2026} + 1", Date(2026, 2, 1)},
        {"1 + {31.1.2026} - 2", Date(2026, 1, 30)},
        {"{1.3.2026} - {1.2.2026}", 28},
        {"{^2026-03-16 0:01} - {16.3.2026}", 60},
        {"'a  ' + 'b'", "a  b"},
        {"'a  ' - 'b'", "ab  "},
        {"1=1.AND.2=3.OR..NOT..F.", true},
        {".T. or .T. and .F.", true},
        {"!1 = 2 .AND. NOT 1 > 2", true},
        {".F. .AND. unknown", false},
        {".T. .OR. 1 / 0 = 1", true},
    });
}

// With = the right side sets the length: 'A10' = 'A1' compares two characters, and 'A1 ' sets its
// blank against the 0. A shorter left side is padded. The order follows the same rule, so '3991'
// equals '399' and is not greater. With == the whole texts count, apart from trailing blanks.
TEST_F(Notation, TextIsComparedUpToTheEndOfTheRightSide) {
    expectValues({
        {"'A10' = 'A1'", true},
        {"'A1' = 'A10'", false},
        {"'A10' = 'A1 '", false},
        {"'A1' = 'A1  '", true},
        {"'A1' = ''", true},
        {"'A10' <> 'A1'", false},
        {"'A10' == 'A1'", false},
        {"'A1  ' == 'A1'", true},
        {"'a' # 'A' .AND. 'a' != 'b'", true},
        {"'3991' <= '399'", true},
        {"'3991' > '399'", false},
        {"'Š' < 'Č'", true}, // by the bytes of code page 1250
        {"'lu' $ 'žlutý'", true},
        {"'' $ 'a'", false},
        {"{} < {1.1.1900}", true},
    });
}

TEST_F(Notation, AnErrorNamesTheTextAndThePosition) {
    // Positions count from zero. An unfinished text is reported at its end, as 6 for "(1 + 2". A
    // wrong operand is reported where it begins, and a division by zero at the divisor, 9 in "2 *
    // (1 / 0)".
    const std::pair<const char*, int> cases[] = {
        {"1 +", 3},       {"(1 + 2", 6},  {"1 2", 2},         {"1 + 'abc", 4},      {"1 + {31.2.2026}", 4},
        {"1 + nic", 4},   {"1 + 'a'", 4}, {"2 * (1 / 0)", 9}, {"1 + LEFT('a')", 4}, {"1 + LEN(5)", 4},
        {".T. AND 1", 8}, {"f(@1)", 2},   {"1 ~ 2", 2},       {"1 = 'a'", 4},
    };
    for (const auto& [text, position] : cases) {
        // The copy in the capture is needed because lambdas can't capture a structured binding by
        // name before C++20.
        const FormulaError error = errorOf([text = text] { valueOf(text); });
        EXPECT_EQ(error.position, position) << text;
        EXPECT_TRUE(error.message().contains(text)) << error.message();
    }
    EXPECT_THROW(Formula("1").holds(), FormulaError);
}

TEST_F(Notation, TheTypeOfAnyTextCanBeAsked) {
    registry().routine("fails", []() -> bool { throw std::runtime_error("no"); });
    EXPECT_EQ(typeOf("1 + 1"), ValueType::Number);
    // Asking for a type does not throw, even if a routine fails with an exception of its own. An
    // empty text has no type here, although evaluating a blank one gives .T.
    for (const char* text : {"", "1 +", "nic", "a.b", "1 / 0", "missing()", "fails()", "'"})
        EXPECT_EQ(typeOf(text), std::nullopt) << text;
}

TEST_F(Notation, AFormulaIsReadOutOfAStatement) {
    Lexer lexer("select (a + b) * 2 as total, COUNT(*) FROM t");
    lexer.expect("SELECT");
    // Reading stops at the first word that can't continue the formula, and the lexer stands there
    // for the caller to go on.
    EXPECT_EQ(Formula::read(lexer).text(), "(a + b) * 2");
    lexer.expect("AS");
    EXPECT_EQ(lexer.expectName(), "TOTAL");
    lexer.expect(",");
    EXPECT_EQ(Formula::read(lexer).syntax().name, "COUNT");
    EXPECT_TRUE(lexer.peek().is("FROM"));
}

TEST_F(Notation, PartsOfAChainAreFormulasWithTheSameBoundValues) {
    const Formula key = Formula("kod + (STR(n, 3) + f(g(), 1)) + (x - y)").with("n", 7);
    QStringList texts;
    // Brackets round a sum within the sum dissolve, so the middle one yields two pieces. (x - y)
    // is no addition and stays whole, with its brackets.
    const auto pieces = key.syntax().chain(Syntax::Operator::Plus);
    for (const Syntax* piece : pieces)
        texts << key.part(*piece).text();

    EXPECT_EQ(texts, (QStringList{"kod", "STR(n, 3)", "f(g(), 1)", "(x - y)"}));
    // The value bound to the whole formula applies to a part of it.
    EXPECT_EQ(key.part(*pieces[1]).evaluate(), "  7");
    EXPECT_EQ(key.calledRoutines(), (QStringList{"F", "G"}));
}

} // namespace
} // namespace tavelorn
