/*
 * These tests work the packing window at order K2026-001 and compare what a save leaves in the
 * books: the operation records through recorded() and the stock lines through added(). The tape
 * quantity is derived from the cards and the waste typed, so most tests check both lists together.
 * Fields ending in 1 show totals of earlier records, which is why some tests book records before
 * opening or pick the order again after a save. Every test gets a fixture of its own, with fresh
 * books and a full stock of tape.
 */
#include "packing_room.h"
#include "cards/records/operation_records.h"
#include "handles/skcisl.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The packing room BA has 500 m of tape PASKA at 2 a metre; the tape PASKA0 comes first by its code, but
/// has none there.
struct Packing : PackingRoom {
    Packing() {
        for (const char* tape : {"PASKA", "PASKA0"})
            books.addItem(tape, {{skcisl::komodita, "BALPASKA"}});
        // PASKA0 is received without a location, so the packing room has none of it and only PASKA
        // can be chosen.
        books.write("FP", {{"PASKA", 500, 2, "BA"}, {"PASKA0", 100, 1}});
    }
};

TEST_F(Packing, RecordsThePackingAndIssuesTheTapeOfTheCardsAndTheWaste) {
    open();
    EXPECT_EQ(user.title(), "Balení karet");
    EXPECT_EQ(user.text("kovol"), "PASKA") << "the first tape that the packing room has";
    EXPECT_FALSE(user.isEnabled("let0"));
    // The leaflet count is disabled until the box is checked, so check("letaky") has to come
    // before let0 is typed.
    user.type("sit0", "1000").type("podp", "3,5").check("letaky").type("let0", "1000").type("odpl", "12");
    user.type("rezie0", "40").type("pripr", "5").pick("smena", "R");
    user.picture(inRunFolder("baleni.png")).click("Uložit");
    EXPECT_THAT(recorded(), ElementsAre("BA-KARTY 1000", "BA-ODPADP 3.5", "BA-LETAKY 1000", "BA-ODPADL 12",
                                        "BA-DOBA 40", "BA-PRIPR 5"));
    // 1,000 cards at 0.2 m are 200 m, plus 3.5 m of waste; 203.5 m at 2 a metre cost 407.
    EXPECT_THAT(added(), ElementsAre("PASKA 203.500 2.00 407.00")) << "0.2 m a card and the waste";
    EXPECT_EQ(records(order)[0], "BA-KARTY 1000 _SPRAVCE _SPRAVCE 02.03.2026 R");

    // The order is entered anew after the save, and the totals now show what was just recorded,
    // while the leaflet box starts cleared.
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("sit1"), "1000");
    EXPECT_EQ(user.text("podp1"), "3,500");
    EXPECT_EQ(user.text("let1"), "1000");
    EXPECT_EQ(user.text("odpl1"), "12");
    EXPECT_EQ(user.text("rezie1"), "40,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    EXPECT_FALSE(user.isChecked("letaky"));
}

TEST_F(Packing, LeafletsTypedBeforeTheBoxWasClearedAreStillRecorded) {
    open();
    // Clearing the box disables the count but does not reset it, so the 10 leaflets still reach
    // the records.
    user.type("sit0", "10").check("letaky").type("let0", "10").check("letaky", false);
    EXPECT_FALSE(user.isEnabled("let0"));
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(recorded(), ElementsAre("BA-KARTY 10", "BA-LETAKY 10"));
    // 10 cards at 0.2 m take 2 m, which cost 4.
    EXPECT_THAT(added(), ElementsAre("PASKA 2.000 2.00 4.00"));
}

TEST_F(Packing, TheAssistantRecordsOnlyTheCardsPackedAndNoTimeCanBeLost) {
    // Both codes are booked before the window opens, so its total tells the modes apart: 700 for
    // BA-KARTY at first, 50 for BA-POMOC once the box is checked.
    appendRecords(books.unitOf(order), order,
                  {.operation = Operation("BA"),
                   .measures = {{"BA-KARTY", 700}, {"BA-POMOC", 50}},
                   .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 2), "R")});
    open();
    EXPECT_EQ(user.text("sit1"), "700");
    user.type("sit0", "5").pick("smena", "N").check("pomoc");
    EXPECT_EQ(user.text("sit0"), "0") << "switching clears what was entered";
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_EQ(user.text("sit1"), "50");
    EXPECT_FALSE(user.isVisible("podp"));
    EXPECT_FALSE(user.isVisible("letaky"));
    EXPECT_FALSE(user.isVisible("let0"));
    EXPECT_FALSE(user.isEnabled("rezie0"));
    EXPECT_FALSE(user.isEnabled("pripr"));
    user.picture(inRunFolder("baleni_pomocnik.png"));
    // The shift has to be picked again, as the switch emptied it.
    user.type("sit0", "200").pick("smena", "O").click("Uložit");
    EXPECT_THAT(recorded(), ElementsAre("BA-KARTY 700", "BA-POMOC 50", "BA-POMOC 200"));
    EXPECT_THAT(added(), ElementsAre()) << "the assistant issues no tape";
    EXPECT_TRUE(user.isChecked("pomoc")) << "the mode stays for the next order";
}

TEST_F(Packing, RefusesWhatCannotBeSavedAndWritesNothing) {
    open();
    user.type("sit0", "5").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    user.type("sit0", "0").type("podp", "2").pick("smena", "R");
    user.click("Uložit").sees("Není zadán počet zabalených karet.").click("OK");
    // A negative value is refused on leaving the field, ahead of any save, and the focus goes back
    // to it.
    user.type("sit0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "sit0");
    user.type("sit0", "5").type("rezie0", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    EXPECT_THAT(recorded(), ElementsAre());
    EXPECT_THAT(added(), ElementsAre());
}

TEST_F(Packing, WithOprvyrmnNoCardsStillRecordsTheRestAndFewerCardsGiveTheTapeBack) {
    // The setting is made for documents VY before the window opens. Under it the message about
    // missing cards no longer stops the save, and a negative count may be left in the field after
    // its warning.
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    user.type("podp", "2").type("rezie0", "15").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet zabalených karet.").click("OK");
    EXPECT_THAT(recorded(), ElementsAre("BA-ODPADP 2", "BA-DOBA 15"));
    // The 2 m of waste stay a record only and issue no tape either.
    EXPECT_THAT(added(), ElementsAre()) << "no cards, no tape";

    user.type("vcislo", "K2026-001").press("TAB");
    user.type("sit0", "-100").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "R").click("Uložit");
    // -100 cards at 0.2 m give -20 m, booked as a receipt of 20 m worth -40.
    EXPECT_THAT(added(), ElementsAre("PASKA 20.000 2.00 -40.00 příjem"));
}

} // namespace
} // namespace tavelorn
