// The assembly's consumption of offset plates at K2026-001 of the card plant, whose assembly MO keeps plates
// DESKA at 50 a piece: the questions of its save, a negative time, minutes in columns, and its boxes.

#include "counting_plant.h"
#include "entry_checks.h"
#include "handles/skcisl.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

struct PlateConsumptionEntry : CountingPlant {
    PlateConsumptionEntry() {
        books.addLocation("MO");
        books.addItem("DESKA", {{skcisl::komodita, "KOVOLIST"}, {skcisl::popis, "Ofsetová deska"}});
        books.write("FP", {{"DESKA", 20, 50, "MO"}});
    }
    void open() {
        openFromMenu("stkorvaofset");
        choose("K2026-001");
    }
    const QString by = " _SPRAVCE _SPRAVCE 02.03.2026 R";
};

TEST_F(PlateConsumptionEntry,
       SpoiledPlatesWithoutGoodFrontOnesAreTheFrontLineAndTheCodesStayForTheNextOrder) {
    // Front 0, back 3, spoiled 2, 30 minutes: a front line of the 2 spoiled and a back line of 3.
    open();
    for (const char* caption : {"Líc:", "Rub:", "Odpad v (ks)", "Doba zprac.(v min.)",
                                "Doba přípravy (v min.):", "Spotřeba kovolistů celkem (jen dobré)"})
        user.sees(caption);
    user.type("kovor0", "3").type("podp", "2").type("rezie0", "30").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("MO-RUB 3" + by, "MO-ODPAD 2" + by, "MO-DOBA 30" + by));
    QStringList plates;
    for (const QString& line : items(order))
        if (line.startsWith("DESKA "))
            plates << line;
    EXPECT_THAT(plates, ElementsAre("DESKA 2.000 50.00 100.00", "DESKA 3.000 50.00 150.00"));
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("kovol"), "DESKA") << "the plates stay for the next order";
    EXPECT_EQ(user.text("kovor"), "DESKA");
    EXPECT_EQ(user.text("kovor0"), "0");
    EXPECT_EQ(user.text("smena"), "");
}

TEST_F(PlateConsumptionEntry, AQuestionAnsweredWithCancelWritesNothingAndKeepsTheValues) {
    open();
    const QStringList before = items(order);
    user.type("kovol0", "2").pick("smena", "R").click("Uložit");
    user.sees("Není zadána doba zpracování.").click("Zrušit");
    EXPECT_THAT(records(order), IsEmpty());
    EXPECT_EQ(items(order), before);
    EXPECT_EQ(user.text("kovol0"), "2");
    EXPECT_EQ(user.text("doklad"), order.text());
    user.click("Uložit").sees("Není zadána doba zpracování.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("MO-LIC 2" + by));
}

TEST_F(PlateConsumptionEntry, ANegativeTimeUnderTheRightTakesTheOverheadBack) {
    // -90 minutes: 1.5 hours of each overhead on the receipt side, their totals negative.
    open();
    user.retype("rezie0", "-90").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    user.click("Zavřít");
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    user.retype("rezie0", "-90").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.type("kovol0", "1").pick("smena", "R").click("Uložit");
    EXPECT_THAT(items(order),
                IsSupersetOf({"3-11 1.500 200.00 -300.00 příjem", "3-01 1.500 100.00 -150.00 příjem"}));
    EXPECT_THAT(records(order), ElementsAre("MO-LIC 1" + by, "MO-DOBA -90" + by));
}

TEST_F(PlateConsumptionEntry, NegativePreparationIsRefusedWhateverTheRights) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        user.retype("pripr", "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
        EXPECT_EQ(user.focus(), "pripr");
        user.press("CTRL+A").type("0").press("TAB");
        user.click("Zavřít");
    }
}

TEST_F(PlateConsumptionEntry, WithMinuteColumnsTheFirstRowWrittenCarriesTheMinutesAndNoneIsLost) {
    keepMinutesInColumns();
    open();
    user.type("kovor0", "3").type("rezie0", "30").type("pripr", "5").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("MO-RUB 3 30+5"));
    choose("K2026-001");
    EXPECT_EQ(user.text("kovor1"), "3");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    // Only minutes, the question answered OK: no row of plates to carry them, so a row of minutes of its own
    // keeps them rather than losing them.
    user.type("rezie0", "20").pick("smena", "R").click("Uložit");
    user.sees("Není zadána spotřeba ofsetových desek.").click("OK");
    EXPECT_THAT(minutesOnRows(), ElementsAre("MO-RUB 3 30+5", "MO-DOBA 0 20+0"));
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "50,000");
}

TEST_F(PlateConsumptionEntry, TheCountsTakeSevenDigitsAndTheMinutesFourBeforeTheComma) {
    open();
    expectFits(
        user,
        {{"podp", "9999999", "12345678"}, {"rezie0", "9999,999", "12345"}, {"pripr", "9999,999", "12345"}});
    // The good plates are held to the 20 in stock before any width.
    user.retype("kovol0", "12345678").press("TAB");
    EXPECT_EQ(user.focus(), "kovol0");
}

} // namespace
} // namespace tavelorn
