// The choice of rows to go on, at its edges: every marking button on an empty list, and Esc, which goes on
// with the marks as they stand.

#include "core/messages.h"
#include "item_choice_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct ItemChoiceMarks : ItemChoiceFixture {
    void add(const QString& code, bool marked) {
        openTable(skcisl::table).insert({{skcisl::kod, code}, {skcisl::popis, "Zboží " + code}});
        rows.insert(
            {{skzbhb::kod, code}, {skzbhb::mnoz, 1}, {skzbhb::zmena, marked}, {skzbhb::zruseno, marked}});
    }
};

TEST_F(ItemChoiceMarks, NoMarkingButtonWorksOnAnEmptyList) {
    open();
    for (const char* button : {"Vybrat", "Vybrat vše", "Zrušit výběr"})
        user.click(button).sees(messageText("POLOZKY", 60)).click("OK");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    user.click("Pokračovat");
}

// Rows handed in marked, though left out, and unmarked, though not left out: after Esc, at once, each row's
// ZRUSENO is the opposite of its mark, visited or not.
TEST_F(ItemChoiceMarks, EscGoesOnWithTheMarksAsTheyStand) {
    add("A1", true);
    add("A2", false);
    add("A3", true);
    open();
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    user.press("ESCAPE");
    EXPECT_THAT(marks(), ElementsAre("A1 ZMENA", "A2 ZRUSENO", "A3 ZMENA"));
}

} // namespace
} // namespace tavelorn
