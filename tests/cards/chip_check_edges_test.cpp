// The chip check window's captions, its totals at opening, repeated tasks and refused times, at the card
// plant's order K2026-001 with nothing punched.

#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using ChipCheckEdges = CountingPlant;

TEST_F(ChipCheckEdges, TheWindowNamesItsLinesAndColumns) {
    openFromMenu("stkorvakcip");
    for (const char* text : {"Aktuální", "Celkem", "Počet dobrých čipů", "Počet vadných čipů",
                             "Doba zpracování (v min.):", "Doba přípravy (v min.):"})
        user.sees(text);
    user.click("Zavřít");
}

// 300 good and 7 faulty chips recorded, and 99 under a longer code of its own.
TEST_F(ChipCheckEdges, AWindowOpenedForAnOrderShowsItsTotalsAtOnce) {
    record("KC-DOBRE", 300);
    record("KC-VADNE", 7);
    record("KC-DOBRE5", 99);
    openFor("stkorvakcip", "NOVAK");
    EXPECT_EQ(user.text("OK1"), "300");
    EXPECT_EQ(user.text("bad1"), "7");
    user.click("Zavřít");
}

// Nothing punched: 5 good chips are more, and so is 1 faulty one more after them.
TEST_F(ChipCheckEdges, EverySaveWhileMoreChipsAreTestedThanPunchedTellsAgain) {
    openFor("stkorvakcip", "NOVAK");
    user.type("ok0", "5").pick("smena", "R").click("Uložit");
    openFor("stkorvakcip", "NOVAK");
    user.type("bad0", "1").pick("smena", "R").click("Uložit");
    EXPECT_THAT(tasks(order), ElementsAre("NOVAK Zkontrolováno více čipů než bylo vyseknuto karet.",
                                          "NOVAK Zkontrolováno více čipů než bylo vyseknuto karet."));
}

TEST_F(ChipCheckEdges, ANegativeTimeIsRefusedWhateverTheRights) {
    for (const bool mayCorrect : {false, true}) {
        SCOPED_TRACE(mayCorrect);
        firm.set("OPRVYRMN", mayCorrect, {"VY"});
        openFor("stkorvakcip", "");
        for (const char* field : {"rezie0", "pripr"}) {
            user.type(field, "-1")
                .press("TAB")
                .sees("Doba zpracování musí být > 0")
                .sees("Chyba")
                .click("OK");
            EXPECT_EQ(user.focus(), field);
            user.retype(field, "0");
        }
        user.click("Zavřít");
    }
    EXPECT_THAT(records(order), ElementsAre());
}

// 100 cards recorded as punched under a longer code of its own are no punched cards to the check: 5 good
// chips are more than the none punched, and the recipient is told.
TEST_F(ChipCheckEdges, PunchedCardsUnderALongerCodeAreNotCountedAgainstTheChips) {
    record("VY-VYSEK18", 100);
    openFor("stkorvakcip", "NOVAK");
    user.type("ok0", "5").pick("smena", "R").click("Uložit");
    EXPECT_THAT(tasks(order), ElementsAre("NOVAK Zkontrolováno více čipů než bylo vyseknuto karet."));
}

} // namespace
} // namespace tavelorn
