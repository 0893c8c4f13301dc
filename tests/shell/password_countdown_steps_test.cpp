// The password expiry countdown, one login at a time, from its largest digit and from a value that counts
// nothing.

#include "handles/sylusk.h"
#include "shell_test.h"

namespace tavelorn {
namespace {

using PasswordCountdownSteps = ShellTest;

// Worked by hand: each login with a digit from 1 to 9 shows how many logins are left (SYSTEM 25) and lowers
// the digit by one: 9 gives 8, 2 gives 1. A value that is neither a digit nor "E" counts nothing: the login
// shows no countdown and the value stays as it was.
TEST_F(PasswordCountdownSteps, LowerTheDigitByOneOrCountNothing) {
    for (const auto& [before, after] : {std::pair{"9", "8"}, std::pair{"2", "1"}}) {
        SCOPED_TRACE(before);
        rowOf().update({{sylusk::expir, before}});
        if (isLoggedIn())
            command("yksystem.adduser()");
        shell.logIn().sees("zbývajících přihlášení").click("OK");
        EXPECT_TRUE(isLoggedIn());
        EXPECT_EQ(rowOf()[sylusk::expir], after);
    }
    for (const char* nothing : {"X", " "}) {
        SCOPED_TRACE(nothing);
        rowOf().update({{sylusk::expir, nothing}});
        command("yksystem.adduser()");
        shell.logIn();
        EXPECT_FALSE(user.isAsked("přihlášení"));
        EXPECT_TRUE(isLoggedIn());
        EXPECT_EQ(rowOf()[sylusk::expir].trimmed(), QString(nothing).trimmed());
    }
}

} // namespace
} // namespace tavelorn
