// The chooser of a firm for its maintenance: every firm of the program's table in number order with its name
// and folder, the chosen row's number given by the button, Enter or a double click, and nothing by Skončit or
// Esc.

#include "handles/symain.h"
#include "platform/tables/work_areas.h"
#include "ui/dialogs/value_pick.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Pair;

struct FirmChooser : UiTest {
    FirmChooser() {
        // Inserted out of their order, to be listed in it.
        Cursor firms = openTable(symain::table);
        firms.insert({{symain::fino, 7}, {symain::hlavfi, "Druhá s.r.o."}, {symain::pathf, "DRUHA\\"}});
        firms.insert({{symain::fino, 3}, {symain::hlavfi, "Třetí a.s."}, {symain::pathf, "TRETI\\"}});
    }

    User& choose() {
        return user.start([this] { result = vyberfirmu::vratfirmu(); });
    }

    /// The list's row of the firm.
    int rowOf(const QString& fino) {
        const std::vector<QStringList> rows = user.rows("seznam");
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].value(0) == fino)
                return int(row);
        ADD_FAILURE() << "no row of the firm " << fino.toStdString();
        return 0;
    }
};

TEST_F(FirmChooser, ListsEveryFirmInNumberOrderWithItsNameAndFolder) {
    choose();
    EXPECT_EQ(user.title(), "Vyberte firmu");
    const std::vector<QStringList> rows = user.rows("seznam");
    ASSERT_GE(rows.size(), 3u);
    for (size_t row = 1; row < rows.size(); ++row)
        EXPECT_LT(rows[row - 1].value(0).toInt(), rows[row].value(0).toInt()) << "row " << row;
    EXPECT_EQ(rows[rowOf("3")], QStringList({"3", "Třetí a.s.", "TRETI\\"}));
    EXPECT_EQ(rowOf("7"), rowOf("3") + 1);
    EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar('v'), QString("Vybrat"))));
    user.pressAccessKey("Skončit");
    EXPECT_EQ(result, Value(0));
}

// The firm of the current row is chosen by the button and by Enter, whichever firm the program works in;
// Skončit and Esc choose none.
// A small window that only closes, and stays above the others while it is open.
TEST_F(FirmChooser, HasNeitherMaximiseNorMinimiseAndStaysOnTop) {
    choose();
    ASSERT_EQ(user.title(), "Vyberte firmu");
    EXPECT_EQ(user.titleBarButtons(), (QStringList{"close", "on top"}));
    user.click("Skončit");
}

TEST_F(FirmChooser, GivesTheNumberOfTheCurrentRowOrNone) {
    struct Case {
        const char* fino;
        std::function<void(User&)> end;
        int chosen;
    };
    const std::vector<Case> cases{
        {"3", [](User& user) { user.click("Vybrat"); }, 3},
        {"7", [](User& user) { user.press("ENTER"); }, 7},
        {"3", [](User& user) { user.click("Skončit"); }, 0},
        {"7", [](User& user) { user.press("ESCAPE"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fino);
        result = "not yet";
        choose();
        user.pickRow("seznam", rowOf(c.fino));
        c.end(user);
        EXPECT_EQ(result, Value(c.chosen));
        EXPECT_NE(user.title(), "Vyberte firmu") << "the chooser closes";
    }
}

// The chooser reads the firms on its own: the program's open firm table stays selected, on its row, and the
// chooser leaves no table open behind it.
TEST_F(FirmChooser, LeavesTheProgramsOwnFirmTableAsItWas) {
    Cursor& own = workAreas::add("symain", openTable(symain::table, "fino"));
    ASSERT_TRUE(own.seek(7));
    workAreas::select("symain");
    const QStringList aliases = workAreas::aliases();
    choose();
    user.pickRow("seznam", rowOf("3")).click("Vybrat");
    EXPECT_EQ(result, Value(3));
    EXPECT_EQ(workAreas::selected().toLower(), "symain");
    EXPECT_EQ(workAreas::get("symain")[symain::fino], 7);
    EXPECT_EQ(workAreas::aliases(), aliases);
    workAreas::close("symain");
}

} // namespace
} // namespace tavelorn
