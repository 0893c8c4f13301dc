/*
 * Checks how settings of the firm, the session and a view change windows, partners' cards and
 * grids. Each test goes through the values of a setting, opens a window under each and closes it
 * before the next, so that no round meets the window of the one before.
 */
#include "grids/grid_fixture.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "ui/grids/querygrid.h"
#include "ui/launchers/documents.h"

namespace tavelorn {
namespace {

using UiSwitches = UiTest;

TEST_F(UiSwitches, KomplzoomEnlargesTheLettersOfAnEnlargedWindow) {
    for (const bool scaled : {false, true}) {
        firm.set("KOMPLZOOM", scaled, {"SY"});
        const auto window = open(scaled ? "Zvětšené" : "Stejné");
        // Measured before the window is maximized, as the size to compare with and to return to.
        // Without KOMPLZOOM the letters must not grow at all.
        const qreal designed = user.letterSize("text");
        user.start([window] { window->setState(WindowState::Maximized); });
        EXPECT_EQ(user.letterSize("text") > designed, scaled) << scaled;
        user.start([window] { window->setState(WindowState::Normal); });
        EXPECT_EQ(user.letterSize("text"), designed) << "back at the designed size, " << scaled;
        user.closeWindow();
    }
}

TEST_F(UiSwitches, JednaktNamesTheUnitOfAPartnersCardAndItsLayoutTheCard) {
    pretendClass("obdoklad01");
    openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}});
    // The second partner unit wants a card that the class list does not know, so it gets the plain one.
    openTable(syjedn::table).insert({{syjedn::modul, "OB"}, {syjedn::jednno, "02"}, {syjedn::wdno, 4}});
    session().gobakt = "01";
    // With JEDNAKT blank the card takes the unit from gobakt, 01; otherwise JEDNAKT wins and gives
    // 02. The unit is the third argument, hence at(2).
    for (const QString chosen : {"", "02"}) {
        firm.set("JEDNAKT", chosen, {"OB"});
        user.start([] { GENOBDOKLAD("01ALFA"); });
        ASSERT_EQ(user.title(), "obdoklad01") << chosen.toStdString();
        EXPECT_EQ(created.back().at(2), Value(chosen.isEmpty() ? "01" : chosen));
        user.closeWindow();
    }
}

using GridSwitches = GridFixture;

TEST_F(GridSwitches, TheFixedFieldsOfAViewAreSelectedBeforeTheGridsOwn) {
    for (const bool fixed : {false, true}) {
        Cursor views = openTable(syfdef::table, "zobrazeni");
        ASSERT_TRUE(views.seek(view));
        views.update({{syfdef::fixpol, fixed ? "&.DATUM" : ""}});
        querygrid& grid = queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods).fixpol("&.CENA*3 AS TRIKRAT");
        open("Zboží", {}, grid);
        user.pickRow("zbozi", 1);
        const Record& row = grid.cursor()->record();
        // DATUM is in the row only when the view asks for it. The grid's own field must come
        // through either way: the price -3 times 3 gives -9.
        EXPECT_EQ(row.has(datum), fixed) << fixed;
        if (fixed) {
            EXPECT_EQ(row[datum], Date(2009, 4, 3));
        }
        EXPECT_EQ(row.value("TRIKRAT"), Value(Decimal(-9))) << "the grid's own fixed field, " << fixed;
        user.closeWindow();
    }
}

TEST_F(GridSwitches, AViewWithoutModuleOrSeriesTakesTheCurrentOnes) {
    struct Case {
        ViewCode view;
        QString gmodul, gwdno;
        bool shown; ///< whether the columns of TTZBOZ01 are built
    };
    // An empty module is taken from gmodul and an empty series from gwdno. The first case leaves
    // the series out instead, and is shown even with gwdno at 02, so leaving it out is not the
    // same as giving it empty.
    const Case cases[] = {
        {{"", "ZBOZ"}, "TT", "02", true},
        {{"", "ZBOZ"}, "XY", "01", false},
        {{"TT", "ZBOZ", ""}, "XY", "01", true},
        {{"TT", "ZBOZ", ""}, "XY", "02", false},
    };
    for (const Case& row : cases) {
        session().gmodul = row.gmodul;
        session().gwdno = row.gwdno;
        open("Zboží", {}, listGrid("zbozi", row.view).over(goods.twin()));
        EXPECT_EQ(user.headers("zbozi").contains("Název"), row.shown)
            << row.gmodul.toStdString() << row.gwdno.toStdString();
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
