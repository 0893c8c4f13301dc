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

} // namespace
} // namespace tavelorn
