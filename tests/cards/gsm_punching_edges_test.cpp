// The GSM punching window of the counting plant's order K2026-001, its minutes kept on the rows or apart.

#include "counting_plant.h"
#include "handles/vypreb.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using GsmPunchingEdges = CountingPlant;

TEST_F(GsmPunchingEdges, WithMinuteColumnsThePunchedRowCarriesTheTimesAndTheSummaryAddsThemUp) {
    // Earlier: VG-ZVYSEK with 7 + 1 minutes on its row, and another operation's 50 + 50 left out.
    keepMinutesInColumns();
    openFromMenu("stkorvavysgsm");
    choose("K2026-001");
    // With columns the save makes a single row. The 20 and 5 sit on VG-VYSEK, and no separate time
    // rows appear.
    user.type("vysk", "500").type("rezie0", "20").type("pripr", "5").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("VG-VYSEK 500 20+5"));
    EXPECT_EQ(user.text("vysk"), "0") << "a window opened without an order is cleared for the next";
    EXPECT_EQ(user.text("smena"), "");

    // No punched cards (the question confirmed): the minutes go on the destroyed cards' row rather than being
    // lost, and the summary adds up the minutes of every row: 20 + 30.
    choose("K2026-001");
    user.type("zvysk", "12").type("rezie0", "30").pick("smena", "R").click("Uložit");
    user.sees("Není zadáno množství vyseknutých karet.").click("OK");
    EXPECT_THAT(minutesOnRows(), ElementsAre("VG-VYSEK 500 20+5", "VG-ZVYSEK 12 30+0"));
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "500");
    EXPECT_EQ(user.text("zvysk0"), "12");
    EXPECT_EQ(user.text("rezie1"), "50,000");
    // 5 from the first save and nothing from the second, where no preparation was entered.
    EXPECT_EQ(user.text("pripr1"), "5,000");
}

TEST_F(GsmPunchingEdges, WithoutAShiftOrWithANegativeCountWithoutTheRightNothingIsWritten) {
    openFromMenu("stkorvavysgsm");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "0");
    user.type("vysk", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "vysk");
    // A valid count replaces the refused one, so the shift is all that still stops the save.
    user.retype("vysk", "100").press("TAB").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    EXPECT_EQ(user.text("vysk"), "100") << "the stopped save keeps what was typed";
    user.click("Zavřít");
}

TEST_F(GsmPunchingEdges, ItsCountsTakeEightDigitsAndItsTimesFourWithThreeDecimals) {
    openFromMenu("stkorvavysgsm");
    choose("K2026-001");
    // The largest number of eight digits; reading it back after TAB shows that the box cut nothing
    // off.
    user.retype("vysk", "99999999").press("TAB");
    EXPECT_EQ(user.text("vysk"), "99999999");
    user.retype("zvysk", "99999999").press("TAB");
    EXPECT_EQ(user.text("zvysk"), "99999999");
    user.retype("rezie0", "9999,999").press("TAB");
    EXPECT_EQ(user.text("rezie0"), "9999,999");
    // A fraction below one minute, to show that the decimals reach the table and are not rounded
    // to 0 or 1.
    user.retype("pripr", "0,5").press("TAB").pick("smena", "R").click("Uložit");
    // Read from the table itself with three decimals, since whole numbers would hide the
    // fractions. Without minute columns the times are stored in mnoz like the counts, so 9999,999
    // typed with a comma comes back as 9999.999.
    QStringList stored;
    for (const Record& row : books.unitOf(order).open(vypreb::table).all())
        stored << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(3);
    EXPECT_THAT(stored, ElementsAre("VG-VYSEK 99999999.000", "VG-ZVYSEK 99999999.000", "VG-DOBA 9999.999",
                                    "VG-PRIPR 0.500"));
}

TEST_F(GsmPunchingEdges, OpenedForAnOrderItSavesOnceAndAnswersTrue) {
    // Declared outside the lambda and captured by reference, because the call gives its answer
    // only after the window has done its work. It can be checked after the save, not right after
    // the start.
    Value result;
    user.start([&] {
        // The order's number among the arguments is what opens the window for that order, so the
        // test never chooses one.
        result =
            registry().call("GENKORVAOBJEKT", {"wstkorvavysgsm", "stkorvavysgsm", order.text(), QString()});
    });
    EXPECT_EQ(user.text("vysk0"), "0") << "opened for its order, the summary stays at 0";
    // No click on close follows: the save itself ends the window and lets the call return true.
    user.type("vysk", "10").pick("smena", "R").click("Uložit");
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(quantities(order), ElementsAre("VG-VYSEK 10"));
}

} // namespace
} // namespace tavelorn
