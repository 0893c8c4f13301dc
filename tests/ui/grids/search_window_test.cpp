// The search window on the current grid as the user works it: its controls, its history, the order it
// searches in, numbers typed either way, and a row that another login deleted meanwhile.

#include "grid_fixture.h"
#include "ui/grids/column_buttons.h"
#include "ui/grids/search.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct SearchWindow : GridFixture {
    User& seek(const QString& header, const QString& text) {
        return user.clickCell("zbozi", 0, header).start([this] { search.show(); }).type("vyraz", text);
    }
    QStringList history() {
        QStringList texts;
        for (const QStringList& row : user.rows("vyraz"))
            texts << row[0];
        return texts;
    }

    hledej search;
};

TEST_F(SearchWindow, ShowsTheColumnItSearchesAndItsChoices) {
    open("Zboží", {}, goodsGrid());
    user.clickCell("zbozi", 0, "Název").start([this] { search.show(); });
    EXPECT_EQ(user.title(), "Vyhledávání");
    EXPECT_EQ(user.text("nadpis"), "Název");
    user.sees("Hledaná hodnota");
    EXPECT_EQ(user.text("uper"), "Rozlišovat malá a VELKÁ");
    EXPECT_EQ(user.text("cast"), "Libovolná část slova");
    EXPECT_EQ(user.text("podrz"), "Po nalezení nezavírat");
    EXPECT_TRUE(user.isChecked("cast"));
    EXPECT_FALSE(user.isChecked("uper"));
    EXPECT_EQ(user.focus(), "vyraz");
    for (const char* button : {"Hledej", "Hledej další", "Zavřít"})
        EXPECT_TRUE(user.isVisible(button) && user.isEnabled(button)) << button;
    user.press("ESCAPE");
    EXPECT_NE(user.title(), "Vyhledávání") << "Zavřít is the cancel button";
}

// With no grid that took the focus there is nothing to search: no window and no message.
TEST_F(SearchWindow, WithoutACurrentGridIsNotShown) {
    user.start([this] { search.show(); });
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Vyhledávání")));
}

// By hand: nov, then adam, then nov chosen from the drop-down: nov leaves its old place and heads the list,
// so the history reads nov, adam with no text twice.
TEST_F(SearchWindow, KeepsEachSearchedTextOnceMostRecentFirst) {
    open("Zboží", {}, goodsGrid());
    seek("Název", "nov").press("ENTER");
    seek("Název", " adam ").press("ENTER");
    EXPECT_EQ(goods[kod], "C3");
    user.clickCell("zbozi", 0, "Název").start([this] { search.show(); });
    EXPECT_EQ(history(), (QStringList{"adam", "nov"}));
    user.pick("vyraz", "nov").click("Hledej");
    EXPECT_EQ(goods[kod], "A1");
    user.clickCell("zbozi", 0, "Název").start([this] { search.show(); });
    EXPECT_EQ(history(), (QStringList{"nov", "adam"}));
    user.click("Zavřít");
}

// By hand: sorted by name the list reads Adam (C3), Brno, Nová 5 (B2), Novák (A1); "n" anywhere in any case
// is first met in B2, then in A1, and then no more; in the table's own order A1 would come first.
TEST_F(SearchWindow, SearchesInTheOrderTheListIsShown) {
    open("Zboží", {}, Column{goodsGrid(), Buttons{make<seradit>(), spacer()}});
    user.clickCell("zbozi", 0, "Název").click("seradit");
    ASSERT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1"));
    seek("« Název", "n").check("podrz").click("Hledej");
    EXPECT_EQ(goods[kod], "B2");
    EXPECT_EQ(user.title(), "Vyhledávání") << "kept open as ticked";
    EXPECT_EQ(user.focus(), "dalsi");
    user.click("dalsi");
    EXPECT_EQ(goods[kod], "A1");
    user.click("dalsi").sees("nebyl nalezen").click("OK").check("podrz", false).click("Zavřít");
}

// By hand: 12.5 and 12,5 both find A1's 12,50; -3 finds B2. A search that finds nothing leaves no mark of a
// find from before.
TEST_F(SearchWindow, TakesANumberWithAPointOrACommaAndAFailureLeavesNoFind) {
    open("Zboží", {}, goodsGrid());
    for (const auto& [typed, code] : {std::pair("12.5", "A1"), {"-3", "B2"}, {"12,5", "A1"}}) {
        user.pickRow("zbozi", 2);
        seek("Cena", typed).press("ENTER");
        EXPECT_EQ(goods[kod] + session()._nalezeno, QString(code) + "A") << typed;
    }
    seek("Cena", "12,51").press("ENTER").sees("nebyl nalezen").click("OK").click("Zavřít");
    EXPECT_EQ(session()._nalezeno, "");
}

// By hand: another login deletes Novák (A1) while the list shows it; "nov" from the beginning of the name
// then finds nothing, and anywhere in it only Brno, Nová 5 (B2).
TEST_F(SearchWindow, DoesNotFindARowThatAnotherLoginDeletedMeanwhile) {
    open("Zboží", {}, goodsGrid());
    ASSERT_THAT(user.column("zbozi", "Kód"), ElementsAre("A1", "B2", "C3"));
    Cursor other = goods.openAgain("kod");
    ASSERT_TRUE(other.seek("A1"));
    other.remove();
    seek("Název", "nov").check("cast", false).click("Hledej").sees("nebyl nalezen").click("OK");
    user.check("cast").click("Hledej");
    EXPECT_EQ(goods[kod], "B2");
}

// By hand: the list shows the goods priced above 0, A1 (Novák, 12,50) alone. "nov" anywhere finds Novák and
// then nothing, since Brno, Nová 5 lies outside the list; the sum of the prices is 12,50, not 9,50.
TEST_F(SearchWindow, StaysWithinTheListsFilterAndSoDoesTheSum) {
    Cursor priced = goods.twin();
    priced.setFilter(Formula("cena > 0"));
    open(
        "Zboží", {},
        Column{listGrid("zbozi", {"TT", "ZBOZ"}).over(std::move(priced)), Buttons{make<secist>(), spacer()}});
    ASSERT_THAT(user.column("zbozi", "Kód"), ElementsAre("A1"));
    seek("Název", "nov").click("Hledej");
    EXPECT_EQ(user.currentRow("zbozi"), 0);
    EXPECT_EQ(session()._nalezeno, "A");
    user.start([this] { search.hledejdale(); }).sees("nebyl nalezen").click("OK");
    user.clickCell("zbozi", 0, "Cena").click("secist").sees("12,50").click("OK");
}

// By hand: on a text column the sum refuses and the row the user stood on stays current.
TEST_F(SearchWindow, TheSumOfATextColumnIsRefusedAndKeepsTheRow) {
    open("Zboží", {}, Column{goodsGrid(), Buttons{make<secist>(), spacer()}});
    user.clickCell("zbozi", 2, "Název").click("secist").sees("jen sloupec s čísly").click("OK");
    EXPECT_EQ(user.currentRow("zbozi"), 2);
    EXPECT_EQ(goods[kod], "C3");
}

} // namespace
} // namespace tavelorn
