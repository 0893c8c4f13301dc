// How the choice of rows to go on shows them: a marked row's colours against an unmarked one's, and the
// ordering by a clicked column that the right SORTXALI gives.

#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/filling/item_choice_window.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skzbhb.h"
#include "rules/module.h"
#include "support/row_colours.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// B2 handed in marked, A1 and C3 not, in that order.
struct ItemChoiceView : testing::Test {
    ItemChoiceView() {
        for (const char* code : {"A1", "B2", "C3"})
            openTable(skcisl::table).insert({{skcisl::kod, code}, {skcisl::popis, QString("Zboží ") + code}});
    }
    void handIn() {
        rows = MkDoc(openTable(skzbhb::table));
        for (const auto& [code, marked] : {std::pair{"B2", true}, {"A1", false}, {"C3", false}})
            rows.insert(
                {{skzbhb::kod, code}, {skzbhb::mnoz, 1}, {skzbhb::zmena, marked}, {skzbhb::zruseno, marked}});
    }
    void open() {
        user.start([this] { seloprdl::choose(rows, {.name = "OprDlVyber", .kind = "ZBHB"}); });
    }
    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Cursor rows = MkDoc(openTable(skzbhb::table));
    User user;
};

/// The background of every shown cell of the row, and the text colour of its description, the cell with the
/// most text.
QString looksOf(int row) {
    const std::vector<RowColours> cells = rowColours("polozky", row);
    QString background = cells.at(0).background;
    for (const RowColours& cell : cells)
        if (cell.background != background)
            return "mixed";
    return cells.at(1).text + " on " + background;
}

// The current row is moved off the rows to read their colours. A marked
// row is white on blue (0, 0, 255), an unmarked one black on white; "Vybrat" on A1 turns it blue, and
// "Zrušit výběr" turns every row white.
TEST_F(ItemChoiceView, AMarkedRowIsWhiteOnBlueAndAnUnmarkedOneBlackOnWhite) {
    handIn();
    open();
    ASSERT_EQ(user.headers("polozky").value(1), "Název");
    user.pickRow("polozky", 2);
    EXPECT_EQ(looksOf(0), "#ffffff on #0000ff");
    EXPECT_EQ(looksOf(1), "#000000 on #ffffff");

    user.pickRow("polozky", 1).click("Vybrat").pickRow("polozky", 2);
    EXPECT_EQ(looksOf(1), "#ffffff on #0000ff");
    user.click("Zrušit výběr");
    EXPECT_EQ(looksOf(0), "#000000 on #ffffff");
    EXPECT_EQ(looksOf(1), "#000000 on #ffffff");
    user.click("Pokračovat");
}

// With SORTXALI of the current module a click on a column's header orders the rows by it; without it the
// rows stay in the order handed in.
TEST_F(ItemChoiceView, SortxaliOrdersTheRowsByTheClickedColumn) {
    session().gmodul = "FV";
    for (const bool sorting : {false, true}) {
        firm.set("SORTXALI", sorting, {"FV"});
        handIn();
        open();
        user.clickHeader("polozky", "Kód");
        EXPECT_EQ(user.column("polozky", "Kód"),
                  sorting ? QStringList({"A1", "B2", "C3"}) : QStringList({"B2", "A1", "C3"}))
            << "SORTXALI " << sorting;
        user.click("Pokračovat");
    }
}

} // namespace
} // namespace tavelorn
