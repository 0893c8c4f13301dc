// The inspection line window over the counting plant's order K2026-001: the level "-" when no appearance is
// chosen, the minutes on the good cards' row, and the saves that write little or nothing.

#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using InspectionLineEdges = CountingPlant;

TEST_F(InspectionLineEdges, WithMinuteColumnsTheGoodCardsRowCarriesTheMinutesOfItsLevel) {
    // A pass at the level C (12 + 3 min), then one at no level (50 + 50 min): each level sums its own.
    keepMinutesInColumns();
    openFromMenu("stkorvainsp");
    choose("K2026-001");
    user.pick("urovenzprac", "C");
    user.type("vysk", "300").type("zvysk", "7").type("rezie0", "12").type("pripr", "3").pick("smena", "R");
    user.click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("KACDOBRE 300 12+3", "KACODPAD 7 0+0"));
    choose("K2026-001");
    user.type("vysk", "10").type("rezie0", "50").type("pripr", "50").pick("smena", "R").click("Uložit");
    EXPECT_EQ(minutesOnRows().last(), "KA-DOBRE 10 50+50") << "no appearance is the level -";
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "50,000");
    user.pick("urovenzprac", "C");
    EXPECT_EQ(user.text("vysk0"), "300");
    EXPECT_EQ(user.text("zvysk0"), "7");
    EXPECT_EQ(user.text("rezie1"), "12,000");
    EXPECT_EQ(user.text("pripr1"), "3,000");
}

TEST_F(InspectionLineEdges, WithoutGoodCardsOnlyWhatWasTypedIsWrittenAndTheChecksStopTheSave) {
    openFromMenu("stkorvainsp");
    choose("K2026-001");
    for (const char* box : {"rezie0", "pripr"}) {
        SCOPED_TRACE(box);
        user.retype(box, "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
        EXPECT_EQ(user.focus(), box);
        user.retype(box, "0").press("TAB");
    }
    // The question declined, then no shift: nothing is written.
    user.type("rezie0", "15").click("Uložit").sees("Není zadáno množství dobrých karet.").click("Zrušit");
    user.click("Uložit").sees("Není zadáno množství dobrých karet.").click("OK");
    user.sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    // No cards at all: only the minutes; and nothing when they are 0 too.
    user.pick("smena", "N").click("Uložit").sees("Není zadáno množství dobrých karet.").click("OK");
    EXPECT_THAT(quantities(order), ElementsAre("KA-DOBA 15"));
    choose("K2026-001");
    user.pick("smena", "N").click("Uložit").sees("Není zadáno množství dobrých karet.").click("OK");
    EXPECT_THAT(quantities(order), ElementsAre("KA-DOBA 15"));
}

} // namespace
} // namespace tavelorn
