// The print shop window at K2026-001 of the card plant, whose production overhead 3-11 costs 200 an hour: the
// minutes booked on the order, minutes kept in columns, and the boxes.

#include "counting_plant.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct PrintShopEntry : CountingPlant {
    PrintShopEntry() { books.addLocation("TI"); }
    void open() {
        openFromMenu("stkorvantisk");
        choose("K2026-001");
    }
};

TEST_F(PrintShopEntry, TheMinutesBookedAreTheOverheadOnTheOrderWhateverItsRecords) {
    // 120 minutes book 2 hours of overhead, a correction of -30 takes half an hour back: 90 minutes booked.
    // Records of minutes written by other windows count for nothing here.
    firm.set("OPRVYRMN", true, {"VY"});
    record("TI-DOBA", 500);
    open();
    for (const char* caption :
         {"Počet dobrých šitů", "Počet zničených šitů", "Počet nepotištěných šitů", "Líc", "Rub",
          "Již zpracováno", "Doba zprac.(v min)", "Doba přípravy (v min.):"})
        user.sees(caption);
    EXPECT_EQ(user.text("r0"), "0");
    user.type("vysk", "300").type("rezie0", "120").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    EXPECT_EQ(user.text("r0"), "120");
    user.type("vysk", "10").type("rezie0", "-30").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "R").click("Uložit");
    choose("K2026-001");
    EXPECT_EQ(user.text("r0"), "90");
    EXPECT_EQ(user.text("vysk0"), "310");
}

TEST_F(PrintShopEntry, WithMinuteColumnsTheFirstGoodSheetsCarryTheMinutes) {
    // 500 fronts and 480 backs with 30 + 6 minutes: the fronts carry them; then backs alone with 10 + 4: the
    // backs. The preparation total grows by each run's once.
    keepMinutesInColumns();
    open();
    user.type("vysk", "500").type("rub", "480").type("nevysk", "3").type("rezie0", "30").type("pripr", "6");
    user.pick("smena", "R").click("Uložit");
    choose("K2026-001");
    user.type("rub", "200").type("rezie0", "10").type("pripr", "4").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých šitů.").click("OK");
    EXPECT_THAT(minutesOnRows(),
                ElementsAre("TI-SITL 500 30+6", "TI-ODPADL 3 0+0", "TI-SITR 480 0+0", "TI-SITR 200 10+4"));
    choose("K2026-001");
    EXPECT_EQ(user.text("pripr1"), "10,000");
    EXPECT_EQ(user.text("rub0"), "680");
}

TEST_F(PrintShopEntry, CountsAndTheProcessingTimeTakeEightDigitsAndThePreparationFourBeforeTheComma) {
    open();
    expectFits(user, {{"vysk", "99999999", "123456789"},
                      {"rub", "99999999", "123456789"},
                      {"nevysk", "99999999", "123456789"},
                      {"nerub", "99999999", "123456789"},
                      {"zvysk", "99999999", "123456789"},
                      {"zrub", "99999999", "123456789"},
                      {"rezie0", "99999999", "123456789"},
                      {"pripr", "9999,999", "12345"}});
}

} // namespace
} // namespace tavelorn
