/*
 * Drives the formula language to its limits and expects an ordinary error, or an empty value for
 * dates, where a crash or endless work could follow. Generated texts test the parser, recursive
 * calls test the depth of evaluation, and huge sizes test the functions and arrays. Cases of
 * moderate size stand beside them, so that limits set too low are noticed as well.
 */
#include "formula_test.h"

#include "platform/formula/source_file.h"

namespace tavelorn {
namespace {

using Limits = FormulaTest;

QString times(int count, const char* text) {
    return QString(text).repeated(count);
}

// Each text repeats one construct, because brackets, signs, chains, indexes and digits may each
// take a different path through the parser. The last two checks keep the limit generous: 400
// additions and 90 nested calls must still work.
TEST_F(Limits, DeepOrLongTextIsRefused) {
    constexpr int many = 100'000;
    expectErrors({times(many, "("), times(many, "-") + "1", times(many, "!") + ".T.", times(many, "ABS("),
                  "1" + times(many, "+1"), "a" + times(many, ".b"), "a" + times(many, "[1]"),
                  times(many, "9")});
    EXPECT_THROW(runCommand(times(many, "IF .T.\n")), FormulaError);

    EXPECT_EQ(valueOf("1" + times(400, "+1")), 401);
    EXPECT_EQ(valueOf(times(90, "IIF(.F., 0, ") + "7" + times(90, ")")), 7);
}

TEST_F(Limits, EndlessRecursionIsAnErrorThatLeavesFormulasWorking) {
    registry().routine("run", &runCommand);
    // Both variables hold text that evaluates itself again, one through EVALUATE and one through a
    // registered routine that runs commands.
    const Scope lent{{"self", "EVALUATE(self)"}, {"command", "run(command)"}};
    // The three functions differ in how much one level of recursion costs: a bare call, a call
    // below 450 additions and a call inside 90 loops. A limit suited to the first alone could be
    // too late for the others.
    const SourceFile file("TEST.PRG", "FUNCTION plain\nRETURN plain()\n"
                                      "FUNCTION tall\nRETURN tall()" +
                                          times(450, "+1") +
                                          "\n"
                                          "FUNCTION nested\n" +
                                          times(90, "FOR i = 1 TO 2\n") + "nested()\n" + times(90, "NEXT\n"));
    // All three are well formed; their recursion shows only when they run.
    file.check();
    for (const char* text : {"EVALUATE(self)", "run(command)", "plain()", "tall()", "nested()"})
        EXPECT_THROW(valueOf(text), Error) << text;
    // Proves that the depth was counted back down while the errors unwound.
    EXPECT_EQ(valueOf("1 + 1"), 2);
}

TEST_F(Limits, HugeValuesAndBadSizesAreRefused) {
    // In the last case the arguments are small, but the result would have 9000 * 9000 characters.
    expectErrors({"SPACE(2000000000)", "REPLICATE('ab', 2000000000)", "PADL('', 2000000000)",
                  "STR(1, 2000000000)", "STRTRAN(SPACE(9000), ' ', SPACE(9000))"});
    // Among these are an array stored in its own element and a text that doubles without end. The
    // loop stops because the text grows too large.
    for (const char* command : {"DIMENSION a[100000, 100000]", "DIMENSION a[0]", "DIMENSION a[1]\na[1] = a",
                                "t = 'x'\nDO WHILE .T.\nt = t + t\nENDDO", "FOR i = 1 TO 2 STEP 0\nNEXT"})
        EXPECT_THROW(runCommand(command), FormulaError) << command;
}

// Results outside the calendar are empty dates, even where the number of days or months is
// extreme. 10 ^ 6000 is written out with its 6001 digits, while 10 ^ -6000 rounds to nothing in
// STR and adds 0.
TEST_F(Limits, ExtremeDatesAndNumbers) {
    expectValues({
        {"{31.12.9999} + 2147483647", Date()},
        {"{^0001-01-01 0:00} - 1", DateTime()},
        {"GOMONTH({1.1.2026}, -2147483648)", Date()},
        {"DATE(2147483647, 1, 1)", Date()},
        {"LEN(TRANSFORM(10 ^ 6000)) + VAL(STR(10 ^ -6000))", 6001},
    });
}

} // namespace
} // namespace tavelorn
