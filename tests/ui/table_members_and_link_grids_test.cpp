// The small building blocks of windows: table members that keep their own place, the link grids of a
// document, the button that opens the column chooser, and the date spinner.

#include "core/open_tables.h"
#include "grids/grid_fixture.h"
#include "handles/skjelo.h"
#include "platform/tables/work_areas.h"
#include "ui/controls/grid_buttons.h"
#include "ui/controls/link_grids.h"
#include "ui/controls/table_member.h"
#include "ui/controls/text_boxes.h"
#include "ui/grids/maingrid.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using BuildingBlocks = UiTest;

// By hand: one member goes to the last location while the other stays on the first, and the other way round.
TEST_F(BuildingBlocks, TwoTableMembersOnOneTableKeepTheirOwnPlaces) {
    Cursor locations = openTable(skjelo::table);
    for (const QString code : {"ZZ9", "AA0"})
        locations.insert({{skjelo::lokace, code}});
    soubor first("SKJELO01", "lokace");
    soubor second("SKJELO01", "lokace");
    first->top();
    const QString lowest = (*first)[skjelo::lokace];
    second->bottom();
    const QString highest = (*second)[skjelo::lokace];
    ASSERT_NE(lowest, highest);
    EXPECT_EQ((*first)[skjelo::lokace], lowest);
    second->top();
    first->bottom();
    EXPECT_EQ((*second)[skjelo::lokace], lowest);
    EXPECT_EQ((*first)[skjelo::lokace], highest);
}

// By hand: the items of FV01, FV011 and FV02; a detail grid linked to FV01 by DOKLAD shows FV01's item alone,
// since the key piece is the whole padded number and FV011 does not begin with it.
TEST_F(BuildingBlocks, ADetailGridShowsTheRowsOfItsDocumentAlone) {
    Cursor lines =
        makeScratchTable({FieldDefinition::parse("DOKLAD", "C 12"), FieldDefinition::parse("KOD", "C 6")},
                         {{"DOKLAD", "DOKLAD"}});
    for (const auto& [document, code] :
         {std::pair{"FV01", "A"}, {"FV011", "B"}, {"FV02", "C"}, {"FV01", "D"}})
        lines.insert(Changes{Change::named("DOKLAD", document), Change::named("KOD", code)});
    Record header(Structure::of({FieldDefinition::parse("DOKLAD", "C 12")}));
    dokldetgrid items;
    items.over(lines.orderBy("doklad"));
    items.linkTo(header.setValue("DOKLAD", "FV01"));
    QStringList codes;
    for (const Record& row : lines.all())
        codes << row.value("KOD").text();
    EXPECT_EQ(codes, (QStringList{"A", "D"}));
}

// By hand: the button opens the chooser of the current grid and, once it is closed, the table selected before
// is selected again.
using ColumnButton = GridFixture;

TEST_F(ColumnButton, OpensTheChooserOfTheCurrentGridAndGivesTheSelectionBack) {
    open("Zboží", {}, Column{goodsGrid(), Buttons{make<filtr>()}});
    Cursor other = makeScratchTable({FieldDefinition::parse("X", "C 1")});
    const OpenF selected{"jiny", std::move(other)};
    user.clickCell("zbozi", 0, "Kód").click("Výběr zobrazených sloupců");
    EXPECT_EQ(user.title(), "Výběr zobrazených sloupců");
    EXPECT_EQ(user.rows("seznam").size(), 5u);
    user.click("Zavřít");
    EXPECT_EQ(workAreas::selected(), "JINY");
}

// By hand: neither the arrow key nor typing takes the spinner below 0.
TEST_F(BuildingBlocks, TheDateSpinnerDoesNotGoBelowZero) {
    open("Datum", {}, Column{field<datspin>("den"), field("dalsi")});
    user.click("den").press("DOWN", "DOWN", "DOWN");
    EXPECT_FALSE(user.text("den").startsWith(u'-')) << user.text("den").toStdString();
    user.type("den", "-5").press("TAB");
    EXPECT_FALSE(user.text("den").startsWith(u'-')) << user.text("den").toStdString();
}

} // namespace
} // namespace tavelorn
