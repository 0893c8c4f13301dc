// A grid that runs its own statement: a related table without its join, a column the user may not see, a
// refresh that does not rebuild the columns, and a row that another login deleted while the user stood on it.

#include "grid_fixture.h"
#include "ui/grids/column_chooser.h"
#include "ui/grids/querygrid.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct OwnStatementRows : GridFixture {};

// By hand: the stock table comes without its join condition, so it is not among the sources and "@" falls
// back to the goods ("&"): the column shows the goods' own names, one row per good (three, not the six that
// both tables together would give). The forbidden column is left out.
TEST_F(OwnStatementRows, ARelatedTableWithoutItsJoinIsLeftOutAndItsSignMeansTheSource) {
    defineColumn(view, 6, "JMENO", "Jméno", {{syfpol::definice, "@.NAZEV"}});
    defineColumn(view, 7, "TAJNE", "Tajné", {{syfpol::definice, "&.KOD"}, {syfpol::pristup, ".F."}});
    open("Zboží", {}, queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods).join(stock(), "").trideni("&.KOD"));
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena", "Jméno"));
    EXPECT_THAT(user.column("zbozi", "Jméno"), ElementsAre("Novák", "Brno, Nová 5", "Adam"));
}

// By hand: hiding Název in the column file changes nothing at a refresh, which only runs the statement again
// (B2 alone under the new restriction, still with Název); the chooser's "Nastavit" rebuilds the columns.
TEST_F(OwnStatementRows, ARefreshRunsTheStatementAgainWithoutRebuildingTheColumns) {
    QString start;
    querygrid& grid = queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods).trideni("&.KOD").omezeni([&] {
        return Formula("kod = z").with("z", start);
    });
    const auto window = open("Zboží", {}, grid);
    std::vector<ViewColumn> columns = userColumns(view);
    columns[1].shown = false;
    storeColumns(columns);
    user.start([&] { start = "B", window->refresh(); });
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
    EXPECT_THAT(user.rows("zbozi"), ElementsAre(ElementsAre("B2", "Brno, Nová 5", "-3,00")));

    user.start([] { Window::open<winfiltr>(); }).click("Nastavit");
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Cena"));
    EXPECT_THAT(user.rows("zbozi"), ElementsAre(ElementsAre("B2", "-3,00")));
}

// By hand: the user stands on B2 when another login deletes it; the next refresh shows A1 and C3 only, and
// the row the owner reads through the result is not B2.
TEST_F(OwnStatementRows, ARowDeletedMeanwhileLeavesTheResultAtTheNextRefresh) {
    querygrid& grid = queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods).fixpol("&.KOD").trideni("&.KOD");
    const auto window = open("Zboží", {}, grid);
    user.pickRow("zbozi", 1);
    ASSERT_EQ((*grid.cursor())[kod], "B2");
    Cursor other = goods.openAgain("kod");
    ASSERT_TRUE(other.seek("B2"));
    other.remove();
    user.start([&] { window->refresh(); });
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("A1", "C3"));
    EXPECT_NE((*grid.cursor())[kod], "B2");
}

} // namespace
} // namespace tavelorn
