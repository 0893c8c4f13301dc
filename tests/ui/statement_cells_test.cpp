/*
 * Checks that cells in a statement's lists press buttons of their window or mark the changed line,
 * and that a text block keeps its bytes at an address. The cell tests share one two-row table,
 * which the grids reach by the alias RADKY; a pressed button notes its name and the code of the
 * current row.
 */
#include "ui/controls/statement_cells.h"

#include "platform/forms/lists/grid.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "ui/controls/text_block.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

constexpr Field<QString> kod("kod");
constexpr Field<bool> zmena("zmena");

Cursor lines() {
    const auto field = &FieldDefinition::parse;
    Cursor table = makeScratchTable({field("KOD", "C 10"), field("POPIS", "C 20"), field("ZMENA", "L")});
    for (const char* code : {"A1", "B2"})
        table.insert(Changes{{kod, code}});
    // Back to A1, as the inserts leave the cursor on the last row.
    table.top();
    return table;
}

struct StatementCells : UiTest {
    Layout withButtons(Layout list) {
        const auto counted = [this](const QString& name) -> Button& {
            return button(name, name, [this, name] { pressed << name + ":" + rows[kod]; });
        };
        return Column{std::move(list),
                      Row{counted("priradit"), counted("zrusit"), counted("detail"), counted("zpet")}};
    }

    /// From the registry by its class name, as a column's settings give it.
    Control& cell(const QString& className) {
        return dynamic_cast<Control&>(*made.emplace_back(registry().create(className)).object());
    }

    // Keeps the created cells for the whole test, since cell hands out bare references to them.
    std::vector<Value> made;
    Cursor rows = lines();
    // Must stay below rows, which its initialiser uses: members are built in the order of
    // declaration.
    Alias alias{"RADKY", rows};
    QStringList pressed;
};

TEST_F(StatementCells, ADoubleClickOrAKeyInACellPressesAButtonOfItsWindow) {
    const auto list = [this](const QString& name, const QString& cellClass) -> Grid& {
        return grid(name).over("RADKY").columns({column("Popis", "KOD").editable(cell(cellClass))});
    };
    open("Přiřazení", {},
         withButtons(Row{list("volne", "upvolnetext"), list("prirazene", "upprirazenotext"),
                         list("slozeni", "skvkusvnorse")}));

    user.doubleClickRow("volne", 0).doubleClickRow("prirazene", 1).doubleClickRow("slozeni", 0);
    EXPECT_THAT(pressed, ElementsAre("priradit:A1", "zrusit:B2", "detail:A1"));

    pressed.clear();
    user.pickRow("slozeni", 1).press("ENTER").pickRow("slozeni", 0).press("BACKSPACE");
    user.pickRow("volne", 1).press("BACKSPACE");
    // Two entries from three keys: BACKSPACE presses zpet in slozeni but nothing in volne.
    EXPECT_THAT(pressed, ElementsAre("detail:B2", "zpet:A1"));
}

TEST_F(StatementCells, ALineThatTheUserChangesIsMarkedForTheSave) {
    open("Výkaz", {},
         grid("radky").over("RADKY").columns(
             {column("Kód", "KOD"), column("Popis", "POPIS").editable(cell("vykaztext"))}));

    // The line break ends the entry, and only the second row may be marked by it.
    user.clickCell("radky", 1, "Popis").type("doplněno\n");
    rows.top();
    EXPECT_FALSE(rows[zmena]);
    rows.skip(1);
    EXPECT_TRUE(rows[zmena]);
}

TEST(TextBlock, HoldsTheZeroEndedBytesAtAnAddressOfItsOwn) {
    PointToString text;
    EXPECT_EQ(text.getValue(), QByteArray(1, '\0'));
    EXPECT_EQ(text.getAllocSize(), 1u);

    const std::uintptr_t first = text.getAddr();
    text.setValue("Účet č. 5");
    // A new text moves the block, so an address taken earlier must not be used after setValue.
    EXPECT_NE(text.getAddr(), first);
    // Nine characters of code page 1250 and the ending zero make ten. The literal is split because
    // the e after \xE8 would be read as another hexadecimal digit.
    EXPECT_EQ(text.getValue(), QByteArray("\xDA\xE8"
                                          "et \xE8. 5",
                                          10));
    EXPECT_EQ(*reinterpret_cast<const char*>(text.getAddr()), '\xDA');

    text.releaseString();
    EXPECT_EQ(text.getAddr(), 0u);
    EXPECT_TRUE(text.getValue().isEmpty());
}

// By hand: the euro sign is byte 0x80 of code page 1250, so "€ 5" takes three bytes and the zero.
TEST(TextBlock, AfterItsReleaseTakesATextAgainAndReleasesTwiceAtNoCost) {
    PointToString text("x");
    text.releaseString();
    text.releaseString();
    // An empty text still has its one zero byte; a released block has none.
    EXPECT_EQ(text.getAllocSize(), 0u);
    text.setValue("€ 5");
    EXPECT_EQ(text.getValue(), QByteArray("\x80 5", 4));
    EXPECT_EQ(text.getAllocSize(), 4u);
    EXPECT_NE(text.getAddr(), 0u);
}

} // namespace
} // namespace tavelorn
