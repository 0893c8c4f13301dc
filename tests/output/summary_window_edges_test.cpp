// The window that shows a summary of the journal's result, reached as the user does: the journal's result,
// "Souhrn", the fields chosen and "Proveď".

#include "journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "handles/sysest.h"
#include "handles/uctype.h"
#include "platform/forms/window.h"
#include "platform/tables/work_areas.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Journal lines of three documents: 221 100 against 311 on 2.3.2026, 222 250 against 321 on 10.3.2026, 221
/// 40 against 311 on 5.4.2026.
class SummaryWindowEdges : public testing::Test {
protected:
    SummaryWindowEdges() {
        shell.logIn();
        post(Date(2026, 3, 2), {{"221", true, 100}, {"311", false, 100}});
        post(Date(2026, 3, 10), {{"222", true, 250}, {"321", false, 250}});
        post(Date(2026, 4, 5), {{"221", true, 40}, {"311", false, 40}});
    }

    static void post(Date day, const std::vector<JournalSide>& sides) {
        postByHand(Unit(session().firm(), "UD", "01"), day, sides);
    }

    /// The summary by the chosen grouping caption at a level, the two amounts summed.
    User& summarise(const QString& grouping, const QString& level) {
        user.click("Souhrn").pick("tridvyber", grouping).click("tridplus").click("sumvse");
        return user.type("rozlisuj", level).press("TAB").click("Proveď");
    }

    TestShell shell;
    User& user = shell.user;
};

// By hand at level 3: 221 (100 + 40 debit), 222 (250 debit), 311 (100 + 40 credit) and 321 (250 credit). The
// window's buttons bear their captions, its grid is only shown and Esc closes it.
TEST_F(SummaryWindowEdges, ItShowsTheGroupsOnlyAndEscapeClosesIt) {
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    summarise("Účet", "3");
    EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    EXPECT_EQ(user.text("konec").remove('&'), "Zavřít");
    EXPECT_EQ(user.text("uloz").remove('&'), "Ulož");
    EXPECT_THAT(user.headers("souhrn"), ElementsAre("Účet", "Má dáti", "Dal"));
    EXPECT_EQ(user.rows("souhrn"), (std::vector<QStringList>{{"221", "140,00", "0,00"},
                                                             {"222", "250,00", "0,00"},
                                                             {"311", "0,00", "140,00"},
                                                             {"321", "0,00", "250,00"}}));
    user.clickCell("souhrn", 2, "Dal").type("5\t");
    EXPECT_EQ(user.rows("souhrn")[2], (QStringList{"311", "0,00", "140,00"})) << "the grid is only shown";

    user.press("ESC");
    EXPECT_EQ(user.title(), "Deník účetních zápisů");
    user.click("Zavřít").click("Skončit");
}

// By hand: a date kept to its year (level 4) makes one group of 2026 with 390 on each side, its day and month
// blank ("  .  .2026"); kept to year and month (level 6) two groups, March (350) and April (40). The driver
// reads a cell without its leading blanks.
TEST_F(SummaryWindowEdges, ADateCutByTheLevelShowsOnlyWhatTheLevelKeeps) {
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    summarise("Datum", "4");
    EXPECT_EQ(user.rows("souhrn"), (std::vector<QStringList>{{".  .2026", "390,00", "390,00"}}));
    user.click("Zavřít").click("Souhrn").type("rozlisuj", "6").press("TAB").click("Proveď");
    EXPECT_EQ(user.rows("souhrn"),
              (std::vector<QStringList>{{".03.2026", "350,00", "350,00"}, {".04.2026", "40,00", "40,00"}}));
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

// While the summary is in front, the journal's selection and result windows and the summary dialog are
// disabled; closing the summary gives the result back.
TEST_F(SummaryWindowEdges, WhileItIsInFrontTheReportsOtherWindowsAreDisabled) {
    user.choose("Účetnictví", "Sestavy", "Deník");
    const std::shared_ptr<Window> selection = Window::active();
    user.click("Zobrazit");
    const std::shared_ptr<Window> result = Window::active();
    ASSERT_TRUE(selection && result && selection != result);
    summarise("Účet", "2");
    EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    EXPECT_FALSE(selection->isEnabled());
    EXPECT_FALSE(result->isEnabled());
    user.switchTo("Deník účetních zápisů");
    EXPECT_EQ(user.title(), "Souhrn : Deník účetních zápisů") << "the result brings the summary forward";
    user.click("Zavřít");
    ASSERT_EQ(Window::active(), result);
    EXPECT_TRUE(result->isEnabled());
    user.click("Zavřít").click("Skončit");
}

// By hand at level 8 by the date: 2.3. (100 on each side), 10.3. (250) and 5.4. (40). Sorted by Má dáti the
// rows read 40, 100, 250, and they keep that order when the user leaves the window and comes back.
TEST_F(SummaryWindowEdges, ASortOfTheGridOutlastsLeavingTheWindow) {
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    summarise("Datum", "8");
    EXPECT_EQ(user.column("souhrn", "Datum"), QStringList({"02.03.2026", "10.03.2026", "05.04.2026"}));
    user.clickCell("souhrn", 0, "Má dáti").click("Seradit1");
    const std::vector<QStringList> sorted{{"05.04.2026", "40,00", "40,00"},
                                          {"02.03.2026", "100,00", "100,00"},
                                          {"10.03.2026", "250,00", "250,00"}};
    EXPECT_EQ(user.rows("souhrn"), sorted);
    user.switchTo("Nabídka modulů").switchTo("Deník účetních zápisů");
    ASSERT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    EXPECT_EQ(user.rows("souhrn"), sorted);
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

/// The journal's definition, changed as its firm may change it.
void changeJournal(const Changes& changes) {
    Cursor definitions = openTable(sysest::table, "sestkod");
    ASSERT_TRUE(definitions.seek("UCDENIK"));
    definitions.update(changes);
}

// The summary takes the rows that the result shows: the journal's base condition keeps the accounts of class
// 3 alone. By hand at level 3: 311 (140 credit) and 321 (250 credit).
TEST_F(SummaryWindowEdges, ItSummarisesOnlyTheRowsThatTheResultShows) {
    changeJournal({{sysest::zaklpodm, "!ZRUSENO .AND. LEFT(UCETNO, 1) = '3'"}});
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    ASSERT_EQ(user.rows("zobraz").size(), 3u);
    summarise("Účet", "3");
    EXPECT_EQ(user.rows("souhrn"),
              (std::vector<QStringList>{{"311", "0,00", "140,00"}, {"321", "0,00", "250,00"}}));
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

// A related table is joined to the rows as a left outer join: a line whose account has no row in the chart
// stays in its group. By hand, the chart's row of 311 deleted: the four groups of the whole journal.
TEST_F(SummaryWindowEdges, ALineWithoutARelatedRowStaysInTheSummary) {
    changeJournal(
        {{sysest::rela1soub, "UCTYPE"}, {sysest::rela1tag, "UCETNO"}, {sysest::rela1expr, "UCETNO"}});
    Cursor chart = Unit(session().firm(), "UC", "01").open(uctype::table, "ucetno");
    ASSERT_TRUE(chart.seek(QString("311")));
    chart.remove();
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    summarise("Účet", "3");
    EXPECT_EQ(user.rows("souhrn"), (std::vector<QStringList>{{"221", "140,00", "0,00"},
                                                             {"222", "250,00", "0,00"},
                                                             {"311", "0,00", "140,00"},
                                                             {"321", "0,00", "250,00"}}));
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

// The summary's own table lives as long as its window: closed, it leaves the work areas as they were before.
TEST_F(SummaryWindowEdges, ClosedItLeavesNoTableOfItsOwn) {
    user.choose("Účetnictví", "Sestavy", "Deník").click("Zobrazit");
    user.click("Souhrn").pick("tridvyber", "Účet").click("tridplus").click("sumvse");
    user.type("rozlisuj", "3").press("TAB");
    const QStringList before = workAreas::aliases();
    user.click("Proveď");
    ASSERT_EQ(user.title(), "Souhrn : Deník účetních zápisů");
    EXPECT_GT(workAreas::aliases().size(), before.size()) << "the summary's table is open while it is shown";
    user.click("Zavřít");
    EXPECT_EQ(workAreas::aliases(), before);
    user.click("Zavřít").click("Skončit");
}

} // namespace
} // namespace tavelorn
