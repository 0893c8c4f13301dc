/*
 * Drives the item choice window through a simulated user: the tests open it over a small set of
 * rows, pick rows and click buttons, then read the marks left behind. The mark button acts on the
 * current row and its caption names what a click would do, so the caption also shows whether that
 * row is marked.
 */
#include "item_choice_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct ItemChoice : ItemChoiceFixture {
    ItemChoice() {
        for (const QString code : {"A1", "A2", "A3"}) {
            openTable(skcisl::table).insert({{skcisl::kod, code}, {skcisl::popis, "Zboží " + code}});
            // A2 starts unmarked and the others marked, so the button reads "Nevybrat" on row 0
            // and "Vybrat" on row 1.
            rows.insert({{skzbhb::kod, code}, {skzbhb::mnoz, 1}, {skzbhb::zmena, code != "A2"}});
        }
    }
};

TEST_F(ItemChoice, WhatIsMarkedWhenTheUserGoesOnIsTakenAndTheRestLeftOut) {
    open();
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    EXPECT_EQ(user.column("polozky", "Název"), (QStringList{"Zboží A1", "Zboží A2", "Zboží A3"}));
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    user.pickRow("polozky", 1);
    EXPECT_EQ(user.text("vyber"), "Vybrat");
    user.click("vyber");
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    user.pickRow("polozky", 2).click("vyber").click("Pokračovat");
    EXPECT_THAT(marks(), ElementsAre("A1 ZMENA", "A2 ZMENA", "A3 ZRUSENO"));
}

TEST_F(ItemChoice, AllOrNoneKeepTheCurrentRow) {
    open();
    user.pickRow("polozky", 1).click("Zrušit výběr");
    EXPECT_EQ(user.currentRow("polozky"), 1);
    EXPECT_EQ(user.text("vyber"), "Vybrat");
    user.click("Vybrat vše");
    EXPECT_EQ(user.currentRow("polozky"), 1);
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    // Leaving with ESC keeps the marks as well, here ZMENA on all three rows.
    user.press("ESC");
    EXPECT_THAT(marks(), ElementsAre("A1 ZMENA", "A2 ZMENA", "A3 ZMENA"));
}

TEST_F(ItemChoice, AnEmptyListHasNothingToMark) {
    // The constructor has already filled the rows, so they are replaced before the window opens.
    rows = MkDoc(openTable(skzbhb::table));
    open();
    user.click("Vybrat vše").sees("žádnou položku").click("OK");
    user.click("Pokračovat");
}

} // namespace
} // namespace tavelorn
