// The table browser among the grid tools: its own buttons search its grid while the data toolbar is behind
// it, and closing it leaves the toolbar's row buttons disabled and no current grid.

#include "shell_test.h"

#include "handles/skkusy.h"

namespace tavelorn {
namespace {

using TableBrowserToolbar = ShellTest;

// By hand: from the last row, a search for the first row's text in the POPIS column finds the first row with
// it; after the browser the first-row, last-row and search buttons of the toolbar are disabled, as they were.
TEST_F(TableBrowserToolbar, SearchesItsOwnGridAndLeavesTheToolbarAsItWas) {
    shell.logIn();
    const auto enabled = [&] {
        QStringList on;
        for (const char* button : {"b_top", "b_bott", "b_find"})
            if (user.isEnabled(button))
                on << button;
        return on;
    };
    EXPECT_EQ(enabled(), QStringList());
    Cursor units = openTable(skkusy::table);
    ASSERT_TRUE(units.top());
    const QString first = units[skkusy::popis];
    int firstWithIt = 0;
    for (const Record& row : units.all()) {
        if (row[skkusy::popis] == first)
            break;
        ++firstWithIt;
    }

    user.choose("Správa", "Prohlížeč tabulek…").pick("tabulky", "SKKUSY01").click("Otevřít");
    user.click("Poslední").clickCell("tabulka", user.currentRow("tabulka"), "POPIS").click("Hledat");
    ASSERT_EQ(user.title(), "Vyhledávání");
    EXPECT_EQ(user.text("nadpis"), "POPIS");
    user.type("vyraz", first).check("cast", false).press("ENTER");
    EXPECT_EQ(user.currentRow("tabulka"), firstWithIt);
    user.click("Zavřít");
    EXPECT_EQ(enabled(), QStringList());
    EXPECT_EQ(session().ggrid, "");
}

} // namespace
} // namespace tavelorn
