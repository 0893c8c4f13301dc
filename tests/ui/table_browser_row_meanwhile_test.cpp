// The table browser when another login deletes or changes the row that the user is editing in it.

#include "core/messages.h"
#include "handles/skkusy.h"
#include "ui/dialogs/table_browser.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using TableBrowserRowMeanwhile = UiTest;

std::map<RecordNumber, QString> descriptions() {
    std::map<RecordNumber, QString> texts;
    Cursor rows = openTable(skkusy::table);
    for (bool on = rows.top(); on; on = rows.next())
        texts[rows.recordNumber()] = rows[skkusy::popis];
    return texts;
}

// By hand: the user stands in the description of the second row when another login deletes that row; the text
// typed afterwards lands in no other row, and the deleted row stays deleted.
TEST_F(TableBrowserRowMeanwhile, TakesNoTextIntoAnotherRow) {
    std::map<RecordNumber, QString> before = descriptions();
    ASSERT_GE(before.size(), 3u);
    const RecordNumber second = std::next(before.begin())->first;

    user.start(OTEVRISOUBOR).pick("tabulky", "SKKUSY01").click("Otevřít");
    user.clickCell("tabulka", 1, "POPIS");
    Cursor other = openTable(skkusy::table);
    ASSERT_TRUE(other.goTo(second));
    other.remove();
    user.press("CTRL+A").type("Nový popis").press("TAB");
    if (user.isAsked(messageText("SYMODS", 9)))
        user.click("OK");
    user.click("Zavřít");

    before.erase(second);
    EXPECT_EQ(descriptions(), before);
    Cursor gone = openTable(skkusy::table);
    EXPECT_TRUE(gone.goTo(second) && gone.isDeleted());
}

// By hand: while the user stands in the description of the second row, another login changes that row's
// customs code to 77; the description typed afterwards is written beside it, and the other login's code
// stays.
TEST_F(TableBrowserRowMeanwhile, KeepsWhatAnotherLoginChangedInTheRowMeanwhile) {
    const RecordNumber second = std::next(descriptions().begin())->first;
    user.start(OTEVRISOUBOR).pick("tabulky", "SKKUSY01").click("Otevřít");
    user.clickCell("tabulka", 1, "POPIS");
    Cursor other = openTable(skkusy::table);
    ASSERT_TRUE(other.goTo(second));
    other.update({{skkusy::celkod, "77"}});
    user.press("CTRL+A").type("Nový popis").press("TAB").click("Zavřít");
    Cursor row = openTable(skkusy::table);
    ASSERT_TRUE(row.goTo(second));
    EXPECT_EQ(row[skkusy::celkod] + "/" + row[skkusy::popis], "77/Nový popis");
}

} // namespace
} // namespace tavelorn
