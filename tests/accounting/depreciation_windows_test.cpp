#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// The accounting run's target document is typed as a document number is written: the module and the unit,
// then eight digits.
TEST(DepreciationWindows, TheTargetDocumentTakesOnlyANumberOfItsShape) {
    TestShell shell;
    User& user = shell.logIn();
    shell.set("UCNADOKL", true, {"MA"});
    user.choose("Účetnictví", "Účetní odpisy majetku…");
    user.type("uddoklad", "ud01x0000001");
    EXPECT_EQ(user.text("uddoklad"), "UD010000001") << "a letter where a digit belongs is not taken";
    // A number longer than the field is kept as typed, and told, until it is put right.
    user.type("uddoklad", "UD01000000012").sees("Nejvyšší počet znaků je 12");
    EXPECT_EQ(user.text("uddoklad"), "UD01000000012");
    user.type("uddoklad", "UD0100000001");
    EXPECT_EQ(user.text("uddoklad"), "UD0100000001");
}

// Both runs take the range as a card number is written, the asset module's code and ten digits, in capitals
// whatever is typed.
TEST(DepreciationWindows, TheRangeTakesACardNumberInCapitals) {
    TestShell shell;
    User& user = shell.logIn();
    for (const char* run : {"Účetní odpisy majetku…", "Daňové odpisy majetku…"}) {
        user.choose("Účetnictví", run).check("iid");
        EXPECT_EQ(user.text("odid").trimmed(), "MA01") << run;
        user.type("odid", "ma0120260002").type("doid", "ma0120269999");
        EXPECT_EQ(user.text("odid"), "MA0120260002") << run;
        EXPECT_EQ(user.text("doid"), "MA0120269999") << run;
        user.type("doid", "MA01202600020").sees("Nejvyšší počet znaků je 12");
        user.type("doid", "MA0120260002").closeWindow();
    }
}

} // namespace
} // namespace tavelorn
