#include "shell_test.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

struct IdleCase {
    const char* what;
    QStringList arguments; ///< of the start
    int autokonec;         ///< the firm's own minutes
    int minutes;           ///< until the idle user is logged out; 0 for never
};

void PrintTo(const IdleCase& c, std::ostream* out) {
    *out << c.what;
}

// The minutes come from the third start argument when it is a number other than 0, else from the firm's
// row; with neither, or without a firm to start in, nobody is logged out for being idle.
class IdleLogout : public ShellTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(IdleLogout, ComesAfterTheMinutesOfTheStartOrOfTheFirm) {
    const IdleCase& c = GetParam();
    openTable("MAIN\\SYMAIN00").update({{symain::autokonec, c.autokonec}});
    shell.start(c.arguments);
    shell.logIn();
    openWindow();
    if (c.minutes == 0) {
        user.waits(90min);
        EXPECT_TRUE(isLoggedIn());
        return;
    }
    user.waits(std::chrono::minutes(c.minutes) - 30s);
    EXPECT_TRUE(isLoggedIn());
    user.waits(1min);
    EXPECT_FALSE(isLoggedIn());
}

INSTANTIATE_TEST_SUITE_P(, IdleLogout,
                         testing::Values(IdleCase{"argument 15 over the firm's 5", {"1", "", "15"}, 5, 15},
                                         IdleCase{"no argument: the firm's 5", {"1"}, 5, 5},
                                         IdleCase{"argument 0: the firm's 5", {"1", "", "0"}, 5, 5},
                                         IdleCase{
                                             "argument not a number: the firm's 5", {"1", "", "x"}, 5, 5},
                                         IdleCase{"argument 0 and the firm's 0", {"1", "", "0"}, 0, 0},
                                         IdleCase{"no firm to start in", {}, 5, 0},
                                         IdleCase{"a firm that does not exist", {"7", "", "15"}, 5, 0}));

} // namespace
} // namespace tavelorn
