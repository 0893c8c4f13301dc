// The gluing windows' boxes, their refusals and question, and their totals where the minutes are kept in
// columns.
#include "counted_boxes.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using GluingBoxes = CountedBoxes;

// What the tests need to know of one window: the name it is opened by, its captions, the boxes
// that take counts and the boxes that show totals.
struct Window {
    const char* className;
    QStringList captions, counts, totals;
};
// Both windows have vysk, zvysk, rezie0 and pripr, which lets the tests below run the same steps
// on either. Only the foil window has nvysk.
const Window windows[]{
    {"stkorvalepk",
     {"Dobré karty", "Zničené letáky", "Již zpracováno",
      "Doba zpracování (v min.):", "Doba přípravy (v min.):"},
     {"vysk", "zvysk"},
     {"vysk0", "zvysk0", "rezie1", "pripr1"}},
    {"stkorva3mfolie",
     {"Počet dobrých šitů", "Počet zničených šitů", "Počet zničených folií", "Již zpracováno",
      "Doba zpracování (v min.):", "Doba přípravy (v min.):"},
     {"vysk", "zvysk", "nvysk"},
     {"vysk0", "zvysk0", "nvysk0", "rezie1", "pripr1"}},
};

TEST_F(GluingBoxes, EachBoxHasItsCaptionAndTakesTheLargestValueOfItsWidth) {
    for (const Window& window : windows) {
        SCOPED_TRACE(window.className);
        // Counts of eight digits, times up to 9999.999 minutes
        expectBoxesOf(window.className, window.captions, window.totals, window.counts, {"rezie0", "pripr"});
    }
}

TEST_F(GluingBoxes, TheQuestionKeepsCancelForEnterAndNegativeValuesAreRefusedAsTheRightSays) {
    for (const Window& window : windows) {
        SCOPED_TRACE(window.className);
        // Set on each pass, because the pass before ends with the right switched on.
        firm.set("OPRVYRMN", false, {"VY"});
        openFor(window.className, "");
        user.type("vysk", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
        EXPECT_EQ(user.focus(), "vysk");
        // Back to 0, the first box no longer holds the focus, and the save below meets the
        // question about missing good cards.
        user.type("vysk", "0").type("zvysk", "-2").press("TAB").sees("Množství musí být > 0.").click("OK");
        EXPECT_EQ(user.focus(), "zvysk");
        // The 2 destroyed would make a row if the save went through, so an empty list proves that
        // it was cancelled.
        user.type("zvysk", "2").pick("smena", "R").click("Uložit");
        user.sees("Není zadáno množství dobrých karet.").press("ENTER");
        EXPECT_THAT(records(order), ElementsAre()) << "Enter answers Cancel";
        user.click("Zavřít");

        // The right to enter negative counts does not extend to times: with it on, -1 minute is
        // still refused.
        firm.set("OPRVYRMN", true, {"VY"});
        openFor(window.className, "");
        for (const char* time : {"rezie0", "pripr"}) {
            user.type(time, "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
            EXPECT_EQ(user.focus(), time);
            // The refused box needs a valid value before the next one can be tried.
            user.type(time, "0").press("TAB");
        }
        // With 5 good cards the quantity question does not come up, which leaves the missing shift
        // as the reason for the refusal.
        user.type("vysk", "5").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
        EXPECT_THAT(records(order), ElementsAre());
        user.click("Zavřít");
    }
}

TEST_F(GluingBoxes, WithTimeColumnsEachWindowTotalsOnlyTheMinutesOfItsOwnRows) {
    // Leaflets 7 + 1 minutes on 5 cards; foil 20 + 3 on 10 sheets, then 4 + 0 with no sheets on a zero row.
    keepMinutesInColumns();
    openFor("stkorvalepk", "");
    user.type("vysk", "5").type("rezie0", "7").type("pripr", "1").pick("smena", "R").click("Uložit");
    openFor("stkorva3mfolie", "");
    user.type("vysk", "10").type("rezie0", "20").type("pripr", "3").pick("smena", "R").click("Uložit");
    openFor("stkorva3mfolie", "");
    // Time without any count: once the question is confirmed, the foil window writes L3-DOBRE with
    // quantity 0 to carry the 4 minutes.
    user.type("rezie0", "4").pick("smena", "R").click("Uložit");
    user.sees("Není zadáno množství dobrých karet.").click("OK");
    EXPECT_THAT(minutesOnRows(), ElementsAre("LK-DOBRE 5 7+1", "L3-DOBRE 10 20+3", "L3-DOBRE 0 4+0"));

    openFromMenu("stkorva3mfolie");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "10");
    // 20 + 4 from the two foil rows. Had the 7 leaflet minutes of the same order been counted in,
    // it would show 31.
    EXPECT_EQ(user.text("rezie1"), "24,000");
    EXPECT_EQ(user.text("pripr1"), "3,000");
    user.click("Zavřít");
    openFromMenu("stkorvalepk");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "5");
    EXPECT_EQ(user.text("rezie1"), "7,000");
    EXPECT_EQ(user.text("pripr1"), "1,000");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
