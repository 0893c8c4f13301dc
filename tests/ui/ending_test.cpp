#include "platform/formula/formula.h"
#include "ui/windows/ending.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using Ending = UiTest;

// With no window open the program ends at once, without a question, after the routine that the firm names
// for the end. A menu row's command may give any argument: only an empty one keeps the user's column
// settings for the logout.
TEST_F(Ending, WithoutWindowsEndsAtOnceAndOnlyAnEmptyArgumentKeepsTheColumnSettings) {
    int farewells = 0;
    registry().routine("ROZLUC", [&] { ++farewells; });
    firm.set("PREDKONCEM", "ROZLUC", {"SY"});
    const std::pair<const char*, bool> cases[]{
        {"Konec()", true},   {"Konec('')", true},   {"Konec('A')", false},
        {"Konec(1)", false}, {"Konec(.T.)", false},
    };
    for (const auto& [command, kept] : cases) {
        SCOPED_TRACE(command);
        session().gbeh = true;
        application.savefiltr = !kept;
        user.start([command] { Formula(command).evaluate(); });
        EXPECT_FALSE(session().gbeh);
        EXPECT_EQ(application.savefiltr, kept);
    }
    EXPECT_EQ(farewells, 5);
}

} // namespace
} // namespace tavelorn
