// The window in which the sheets of an order put into the freezer or taken out of it are counted: its total
// at opening, the record that it writes and what it leaves after a save.

#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using FreezingEntry = CountingPlant;

TEST_F(FreezingEntry, OpenedForAnOrderItShowsTheTotalPutInAtOnceAndSavesWhatWasCounted) {
    // In 100 + 50 = 150, out 30; a code that only begins like the direction's is not counted.
    recorded({{"MR-SITIN", 100}, {"MR-SITIN", 50}, {"MR-SITOUT", 30}, {"MR-SITINX", 7}});
    // NOVAK is given here, yet the record saved below names _SPRAVCE both as person and as user.
    openFor("stkorvamraz", "NOVAK");
    EXPECT_EQ(user.title(), "Mzazení šitů");
    user.sees("Počet mrazených šitů").sees("Celkem mrazeno");
    EXPECT_EQ(user.text("typ"), "Vložení");
    EXPECT_EQ(user.text("sit0"), "0");
    EXPECT_EQ(user.text("sit1"), "150") << "the total of the order given, before anything is typed";
    EXPECT_TRUE(user.isReadOnly("sit1") || !user.isEnabled("sit1"));
    // One step down changes the direction from putting in to taking out. The total follows at
    // once, from 150 to 30, and the save then uses the code MR-SITOUT.
    user.tabTo("typ").press("DOWN");
    EXPECT_EQ(user.text("sit1"), "30");
    user.type("sit0", "20").pick("smena", "R").click("Uložit");
    // Only the last row is compared, because the four rows recorded at the start stand before it.
    EXPECT_EQ(records(order).last(), "MR-SITOUT 20 _SPRAVCE _SPRAVCE 02.03.2026 R");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Mzazení šitů")));
}

TEST_F(FreezingEntry, TheCountTakesSevenDigitsAndIsTypedOverWhole) {
    openFromMenu("stkorvamraz");
    choose("K2026-001");
    // Eight digits, one more than the field holds; 9999999 below is the largest count that fits.
    user.type("sit0", "12345678").press("TAB");
    EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
    EXPECT_EQ(user.focus(), "sit0") << "a refused count keeps the focus";
    user.press("CTRL+A").type("9999999").press("TAB");
    EXPECT_EQ(user.text("sit0"), "9999999");
    // No CTRL+A this time: were the 7 added to the 9999999 still in the field, it would make eight
    // digits and be refused.
    user.tabTo("sit0").type("7").press("TAB");
    EXPECT_EQ(user.text("sit0"), "7") << "the whole count is selected on entry";
    user.pick("smena", "N").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("MR-SITIN 7 _SPRAVCE _SPRAVCE 02.03.2026 N"));
    EXPECT_EQ(user.text("sit0"), "0");
    EXPECT_EQ(user.text("sit1"), "0");
    EXPECT_EQ(user.text("smena"), "") << "a modeless window is emptied for the next order";
}

TEST_F(FreezingEntry, WithoutAShiftNothingIsWrittenWhateverTheRights) {
    // The right opens the choice of person and date but does not replace the shift, so both passes
    // must end in the same refusal with the 20 still in its field.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        openFromMenu("stkorvamraz");
        choose("K2026-001");
        user.type("sit0", "20").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
        EXPECT_EQ(user.text("doklad"), order.text()) << "the window keeps the order";
        EXPECT_EQ(user.text("sit0"), "20");
        EXPECT_THAT(records(order), IsEmpty());
        user.click("Zavřít");
    }
}

TEST_F(FreezingEntry, WithTheRightTheRecordIsThePersonsOnTheDateChosen) {
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu("stkorvamraz");
    choose("K2026-001");
    user.tabTo("typ").press("DOWN");
    // Person and date both differ from the defaults, so the record shows where each goes: NOVAK as
    // the person, _SPRAVCE still as the user who saved, and 1 March instead of the working date, 2
    // March.
    user.type("sit0", "15").pick("zodpoved", "NOVAK").retype("cas", "01.03.2026").pick("smena", "N");
    user.click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("MR-SITOUT 15 NOVAK _SPRAVCE 01.03.2026 N"));
}

} // namespace
} // namespace tavelorn
