// The small dialog in which a caller offers the rows of a table and gets back a value of the chosen one, as
// the units of a module are offered before a new document is made.

#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

struct ValuePick : UiTest {
    /// Opens the pick as a caller does, with its arguments in their order, and keeps what it answers.
    User& pick(std::vector<Value> arguments) {
        return user.start([this, arguments]() mutable {
            const auto window = Window::from(registry().create("vyberzcisl", arguments));
            result = window->callMethod("VRATHODNOTU", {});
        });
    }
    static std::vector<Value> units(const QString& filter, bool descending, const QString& fields,
                                    const QString& widths, const QString& title) {
        return {"SYJEDN00", "jednno", descending, false, filter, fields, widths, "modul+jednno", title};
    }

    Value result = "not yet";
};

TEST_F(ValuePick, TheCallersColumnsWidthsAndTitleAreShownAndTheChosenRowsFormulaComesBack) {
    pick(units("modul = 'F'", false, "nazev,modul,jednno", "320,50,50", "Výběr typu dokladu"));
    EXPECT_EQ(user.title(), "Výběr typu dokladu");
    EXPECT_EQ(user.headers("seznam").size(), 3);
    // Columns are laid out by the fonts of the screen, never by pixel: each takes at least its width.
    const std::vector<int> widths = user.columnWidths("seznam");
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_GE(widths[0], 320);
    EXPECT_GE(widths[1], 50);
    EXPECT_GE(widths[2], 50);
    EXPECT_GT(widths[0], widths[1] + widths[2]) << "the name is given the most room";
    const std::vector<QStringList> ascending = user.rows("seznam");
    ASSERT_GE(ascending.size(), 2u) << "the firm has more than one unit of F";
    for (const QStringList& row : ascending)
        EXPECT_TRUE(row[1].startsWith('F')) << row.join('|').toStdString();
    user.press("DOWN", "ENTER");
    EXPECT_EQ(result, Value(ascending[1][1].trimmed() + ascending[1][2].trimmed()));

    pick(units("modul = 'F'", true, "nazev,modul,jednno", "220,50,50", "Výběr typu fakturace"));
    EXPECT_EQ(user.title(), "Výběr typu fakturace");
    std::vector<QStringList> descending = user.rows("seznam");
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending) << "a descending pick offers the rows the other way round";
    user.doubleClickRow("seznam", 0);
    EXPECT_EQ(result, Value(ascending.back()[1].trimmed() + ascending.back()[2].trimmed()))
        << "a double click takes the row as Vybrat does";
}

TEST_F(ValuePick, WithoutATitleOrFieldsThePickIsTitledForAnyValueAndShowsOneColumn) {
    pick(units("", false, "", "", ""));
    EXPECT_EQ(user.title(), "Vyber hodnotu");
    EXPECT_EQ(user.headers("seznam").size(), 1) << "the table's first field";
    EXPECT_THAT(user.rows("seznam"), Not(IsEmpty()));
    user.click("Skončit");
    EXPECT_EQ(result, Value(""));
}

TEST_F(ValuePick, AltVTakesTheRow) {
    pick(units("modul = 'F'", false, "modul,jednno,nazev", "50,50,250", "Výběr objednávky"));
    EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar('v'), QString("Vybrat"))));
    const QStringList first = user.rows("seznam").at(0);
    user.press("ALT+V");
    EXPECT_EQ(result, Value(first[0].trimmed() + first[1].trimmed()));
}

TEST_F(ValuePick, WhenNoRowMeetsTheFilterVybratAsksForOneAndOnlyEndingIsLeft) {
    pick(units("modul = 'QQ'", false, "modul,jednno,nazev", "50,50,250", "Výběr typu dokladu"));
    EXPECT_THAT(user.rows("seznam"), IsEmpty());
    user.click("Vybrat").sees("Je třeba vybrat nějakou položku").click("OK");
    EXPECT_EQ(user.title(), "Výběr typu dokladu") << "the pick stays open";
    EXPECT_EQ(result, Value("not yet"));
    user.closeWindow();
    EXPECT_EQ(result, Value("")) << "closed by its frame, it gives no choice";
}

// Esc and Alt+S end the pick as "Skončit" does: no choice, whatever row stands selected.
TEST_F(ValuePick, EscAndAltSEndWithoutAChoice) {
    for (const char* key : {"ESC", "ALT+S"}) {
        SCOPED_TRACE(key);
        result = "not yet";
        pick(units("modul = 'F'", false, "modul,jednno,nazev", "50,50,250", "Výběr typu dokladu"));
        if (QString(key) == "ALT+S") {
            EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar('s'), QString("Skončit"))));
        }
        user.press("DOWN").press(key);
        EXPECT_EQ(result, Value(""));
        EXPECT_NE(user.title(), "Výběr typu dokladu") << "the pick is closed";
        if (user.title() == "Výběr typu dokladu")
            user.click("Skončit");
    }
}

} // namespace
} // namespace tavelorn
