// The line 509 window: the kind of run that its good cards are recorded under, its minutes kept in columns or
// in rows of their own, and what it refuses.

#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared start for the tests below: open() brings up the window from the menu with order K2026-001
// already chosen. It has no shift picked, so a test that means to save has to pick one itself.
struct Line509Entry : CountingPlant {
    void open() {
        openFromMenu("stkorval509");
        choose("K2026-001");
    }
    // How a record's text ends after its code and quantity. The shift letter R is part of it, so
    // it fits just those runs saved with shift R.
    const QString by = " _SPRAVCE _SPRAVCE 02.03.2026 R";
};

// The last three characters of the code stand for tp1, tpcmyk and kodmp in that order: T, T and P
// when ticked, 0 when not. So tpcmyk alone gives 0T0, and all three give TTP.
TEST_F(Line509Entry, TheGoodCardsAreRecordedUnderTheLettersOfTheOperationsTicked) {
    const struct {
        std::vector<const char*> ticked;
        const char* code;
    } cases[] = {
        {{}, "P9-KART000"},
        {{"tpcmyk"}, "P9-KART0T0"},
        {{"kodmp"}, "P9-KART00P"},
        {{"tp1", "tpcmyk", "kodmp"}, "P9-KARTTTP"},
    };
    open();
    for (const char* caption :
         {"Termoprint jednobarevný", "Overlay", "Kódování MP", "Počet dobrých karet", "Počet zničených karet",
          "Doba zpracování (v min.):", "Doba přípravy (v min.):"})
        user.sees(caption);
    int total = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.code);
        // From the second case on, this also proves that the save before it cleared the boxes; a
        // tick left over would change the next code.
        for (const char* box : {"tp1", "tpcmyk", "kodmp"})
            EXPECT_FALSE(user.isChecked(box)) << box << " starts unticked";
        for (const char* box : each.ticked)
            user.check(box);
        user.type("sit0", "100").pick("smena", "R").click("Uložit");
        EXPECT_EQ(records(order).last(), each.code + QString(" 100") + by);
        EXPECT_EQ(user.text("sit0"), "0");
        EXPECT_EQ(user.text("smena"), "");
        total += 100;
        // The save leaves the window without an order, so it is chosen again, both to read the
        // total and to ready the next case. The total climbs 100, 200, 300, 400 although each run
        // has its own code.
        choose("K2026-001");
        EXPECT_EQ(user.text("sit1"), QString::number(total)) << "every kind counts together";
    }
}

TEST_F(Line509Entry, WithMinuteColumnsTheMinutesGoWithTheGoodCardsOrElseWithTheDestroyed) {
    // 1200 good cards, 15 destroyed, 20 + 6 minutes: one row of cards with the minutes, one of the destroyed
    // without. A second run without good cards under the right has no row of cards: its 30 minutes go with
    // its 15 destroyed cards rather than being lost.
    keepMinutesInColumns();
    open();
    user.type("sit0", "1200").type("podp", "15").type("rezie0", "20").type("pripr", "6").pick("smena", "R");
    user.click("Uložit");
    // Each text reads code, quantity, then processing and preparation minutes joined by a plus.
    EXPECT_THAT(minutesOnRows(), ElementsAre("P9-KART000 1200 20+6", "P9-ODPADK 15 0+0"));
    user.click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    open();
    EXPECT_EQ(user.text("rezie1"), "20,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
    // Here the message is a notice, not a refusal: after OK the run is written. The totals then
    // add both runs: 15 + 15 destroyed and 20 + 30 minutes.
    user.type("podp", "15").type("rezie0", "30").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_THAT(minutesOnRows(),
                ElementsAre("P9-KART000 1200 20+6", "P9-ODPADK 15 0+0", "P9-ODPADK 15 30+0"));
    choose("K2026-001");
    EXPECT_EQ(user.text("podp1"), "30");
    EXPECT_EQ(user.text("rezie1"), "50,000");
}

TEST_F(Line509Entry, NegativeMinutesAreRefusedWhateverTheRights) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        for (const char* minutes : {"rezie0", "pripr"}) {
            user.type(minutes, "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
            EXPECT_EQ(user.focus(), minutes);
            // The refused value still stands in the box, so it is replaced by 0 before the other
            // box is tried and the window closed.
            user.press("CTRL+A").type("0").press("TAB");
        }
        user.click("Zavřít");
    }
}

TEST_F(Line509Entry, CountsTakeEightDigitsAndMinutesFourBeforeTheComma) {
    const struct {
        const char* box;
        const char* largest;
        const char* shown;
        // One digit more than the box takes before the comma: nine for the counts, five for the
        // minutes.
        const char* over;
    } cases[] = {
        {"sit0", "99999999", "99999999", "123456789"},
        {"podp", "99999999", "99999999", "123456789"},
        {"rezie0", "9999,999", "9999,999", "12345"},
        {"pripr", "9999,999", "9999,999", "12345"},
    };
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        user.retype(each.box, each.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), each.box) << "one digit over is refused";
        user.press("CTRL+A").type(each.largest).press("TAB");
        EXPECT_EQ(user.text(each.box), each.shown);
    }
}

TEST_F(Line509Entry, WithoutAShiftNothingIsWritten) {
    open();
    user.type("sit0", "1200").check("tp1").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), IsEmpty());
    // A refused save keeps the entries and ticks, so the user can add the shift and save again.
    EXPECT_EQ(user.text("sit0"), "1200");
    EXPECT_TRUE(user.isChecked("tp1"));
}

} // namespace
} // namespace tavelorn
