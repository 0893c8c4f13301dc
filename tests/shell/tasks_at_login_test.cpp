// What the end of a login opens and runs: the user's own task list, the moment from which tasks count as new,
// the firm's start-up routine, and a second start parameter that names no menu.

#include "shell_test.h"

#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

struct TasksAtLogin : ShellTest {
    TasksAtLogin() {
        Database& firm = Database::at("DATA\\");
        if (!firm.has("SYUKOL01")) {
            const auto field = FieldDefinition::parse;
            firm.create({"SYUKOL01",
                         {field("ZODPOVED", "C 15"), field("ZADAVAL", "C 15"), field("POPIS", "M"),
                          field("ZADANO", "T"), field("TERMIN", "T"), field("VYRIZENO", "T")},
                         {{"ZODPOVED", "ZODPOVED"}}});
        }
    }
    void give(const QString& to, const QString& text, DateTime when) {
        Cursor tasks = Database::at("DATA\\").open("SYUKOL01");
        tasks.insert(tasks.newRecord()
                         .setValue("ZODPOVED", to)
                         .setValue("ZADAVAL", "NOVÁK")
                         .setValue("POPIS", text)
                         .setValue("ZADANO", when));
    }
};

// By hand: of a task for the user and one for somebody else, the list opened at login ("Úkoly") shows the
// user's alone.
TEST_F(TasksAtLogin, TheListOpenedAtLoginHoldsTheUsersOwnTasks) {
    give("_SPRAVCE", "Můj úkol", DateTime{Date{2026, 3, 10}, 8});
    give("JINÝ", "Cizí úkol", DateTime{Date{2026, 3, 10}, 9});
    grant("_SPRAVCE", "POSTARTU", true, {"SY", "UKOL"});
    shell.logIn();
    ASSERT_EQ(user.title(), "Úkoly");
    const std::vector<QStringList> rows = user.rows("polozky");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].join(u'|').contains("_SPRAVCE")) << rows[0].join(u'|').toStdString();
}

// By hand: with no moment kept from the last logout, tasks count as new from the login (16 March 2026,
// 9:30:00): the one given at 9:00 is not announced, one given at 9:30:10 is.
TEST_F(TasksAtLogin, WithoutAKeptMomentTasksAreNewFromTheLogin) {
    rowOf().update({{sylusk::terminal, ""}});
    grant("_SPRAVCE", "AGENT", true, {"SY", "UKOL"});
    give("_SPRAVCE", "Starý úkol", DateTime{Date{2026, 3, 16}, 9});
    shell.logIn().waits(30s);
    EXPECT_FALSE(user.isAsked("Máte nový úkol:"));
    give("_SPRAVCE", "Nový úkol", DateTime{Date{2026, 3, 16}, 9, 30, 10});
    user.waits(30s).sees("Máte nový úkol:").sees("Popis: Nový úkol").click("OK");
}

// By hand: the start-up routine named by the right runs once at the login, and the login goes on.
TEST_F(TasksAtLogin, TheFirmsStartUpRoutineRunsOnce) {
    auto calls = std::make_shared<int>(0);
    registry().routine("UVITANI", [calls] { ++*calls; });
    grant("_SPRAVCE", "POSTARTU", QString("UVITANI"), {"SY"});
    shell.logIn();
    EXPECT_EQ(*calls, 1);
    EXPECT_TRUE(isLoggedIn());
}

// By hand: a second parameter that begins no menu row's key gives the whole menu and the module menu window.
TEST_F(TasksAtLogin, ASecondParameterThatNamesNoMenuGivesTheWholeMenu) {
    addTillMenuBar();
    shell.start({"", "NENI"});
    shell.logIn();
    EXPECT_GT(user.menu().size(), 2);
    EXPECT_THAT(user.menu(), testing::Contains("Prodej"));
    EXPECT_EQ(user.windows().count("Nabídka modulů"), 1);
}

} // namespace
} // namespace tavelorn
