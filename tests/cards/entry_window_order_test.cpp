/*
 * Plays a user at the order entry window and checks which order the typed figures are booked to. A
 * window opened from the menu takes its order from the S/N field and is emptied by a save for the
 * next one, while a window opened for a given order keeps it and answers its caller whether it was
 * saved. The stored records are read back after the window's work, so the tests compare what was
 * written and not only what is shown. The last two tests change the same order behind the open
 * window, between its loading and its save.
 */
#include "card_plant.h"
#include "cards/entry/entry_window.h"
#include "cards/punching/punching_windows.h"
#include "cards/records/operation_records.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct EntryWindowOrder : CardPlant {
    void openFromMenu() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaover", "stkorvaover"}); });
    }
    // TAB matters as much as the text: the order is loaded when the S/N field is left, not while
    // it is typed.
    void choose(const QString& serial) { user.retype("vcislo", serial).press("TAB"); }
    /// A number field read as a figure, whatever its mask's grouping and decimal comma.
    static double figure(QString shown) { return shown.remove(' ').replace(',', '.').toDouble(); }

    User user;
};

TEST_F(EntryWindowOrder, AWindowFromTheMenuSavedEmptiesItsOrderAndTakesTheNextWithItsOwnTotals) {
    openFromMenu();
    EXPECT_TRUE(user.isEnabled("vcislo"));
    choose("K2026-001");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(figure(user.text("kssest")), 1000.0);
    user.type("vysk", "12").type("rezie0", "5").pick("smena", "R").click("Uložit");

    // After the save every order field is empty, the run 0, and the S/N is open for the next order.
    for (const char* field : {"doklad", "vcislo", "projekt", "nazev", "popis"})
        EXPECT_EQ(user.text(field), "") << field;
    EXPECT_EQ(figure(user.text("kssest")), 0.0);
    EXPECT_TRUE(user.isEnabled("vcislo"));
    EXPECT_EQ(figure(user.text("vysk")), 0.0) << "the entries are cleared";

    choose("K2026-002");
    EXPECT_EQ(user.text("doklad"), second.text());
    EXPECT_EQ(figure(user.text("vysk0")), 0.0)
        << "the second order has nothing punched yet, the first has 12";
    user.type("vysk", "7").type("rezie0", "3").pick("smena", "R").click("Uložit");
    user.click("Zavřít");

    // A row reads: code, quantity, person, user, date, shift. Each order is compared as a whole,
    // so a row of the second save booked to the first order would fail both checks.
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 12 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-DOBA 5 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_THAT(records(second), ElementsAre("VY-VYSEK 7 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                             "VY-DOBA 3 _SPRAVCE _SPRAVCE 02.03.2026 R"));
}

TEST_F(EntryWindowOrder, AnEmptySerialNumberLeavesTheOrderAndItsEntriesAsTheyStand) {
    openFromMenu();
    choose("K2026-001");
    user.type("vysk", "12");
    choose("");
    EXPECT_EQ(user.text("doklad"), order.text()) << "an empty S/N is accepted and loads nothing";
    EXPECT_EQ(figure(user.text("vysk")), 12.0) << "nor clears the entries";
    // The S/N is empty by now, yet the save must still find the order: 12 was typed before the S/N
    // was emptied, 5 after it, and both have to arrive in the same order.
    user.type("rezie0", "5").pick("smena", "R").click("Uložit");
    user.click("Zavřít");
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 12 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-DOBA 5 _SPRAVCE _SPRAVCE 02.03.2026 R"));
}

TEST_F(EntryWindowOrder, AWindowOpenedForAnOrderKeepsItAndAnswersWhetherItWasSaved) {
    // Stays empty until vratvyst returns, so comparing it with false also proves that closing the
    // window ended the call.
    std::optional<bool> result;
    user.start([&] { result = stkorvabase::vratvyst<stkorvaover>(order); });
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_FALSE(user.isEnabled("vcislo")) << "the order is the caller's";
    user.type("vysk", "9").click("Zavřít");
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_THAT(records(order), ElementsAre()) << "nothing is written before Uložit";

    // Without the reset the answer of the first window could be taken for that of the second.
    result.reset();
    user.start([&] { result = stkorvabase::vratvyst<stkorvaover>(order); });
    user.retype("vysk", "9").type("rezie0", "4").pick("smena", "O").click("Uložit");
    EXPECT_EQ(result, std::optional<bool>(true)) << "the window closes at once after the save";
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 9 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "VY-DOBA 4 _SPRAVCE _SPRAVCE 02.03.2026 O"));
}

// Both users' rows count: the one recorded meanwhile and the one saved over a total read before it.
TEST_F(EntryWindowOrder, WhatAnotherUserRecordedMeanwhileIsKeptBesideTheSaveAndCountedWhenLoaded) {
    openFromMenu();
    choose("K2026-001");
    const Unit unit = books.unitOf(order);
    // Written straight to the unit and not through the window, so the total the window read at
    // loading is out of date when it saves.
    appendRecords(unit, order,
                  {.measures = {{"VY-VYSEK", 40}}, .booking = bookingFor(unit, {}, Date(2026, 3, 2), "R")});
    EXPECT_EQ(figure(user.text("vysk0")), 0.0) << "totals are read when the order is loaded";
    user.type("vysk", "12").type("rezie0", "5").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    EXPECT_EQ(figure(user.text("vysk0")), 52.0) << "40 + 12";
    user.click("Zavřít");
}

// An order that another user deleted while it stood in the window takes no rows: they would belong to
// nothing.
TEST_F(EntryWindowOrder, AnOrderDeletedMeanwhileTakesNoRecords) {
    openFromMenu();
    choose("K2026-001");
    user.type("vysk", "12").type("rezie0", "5").pick("smena", "R");
    // Taken before the header goes, as the state that the refused save must leave.
    const QStringList lines = items(order);
    const Unit unit = books.unitOf(order);
    Cursor headers = openHeaders(unit);
    // remove acts on the row where the cursor stands, so the test must not go on unless the order
    // was found.
    ASSERT_TRUE(headers.seek(order));
    headers.remove(WriteContext(unit));
    user.click("Uložit");
    EXPECT_THAT(records(order), ElementsAre());
    EXPECT_EQ(items(order), lines) << "no overhead line either";
    user.sees("Položky nelze uložit, doklad " + order.text() + " neexistuje.");
    // Kept in a variable because OK exists only while the message is up; if it never came, the
    // test fails here and still goes on to the checks below.
    const bool told = user.title() == "Chyba";
    EXPECT_TRUE(told) << "the save is refused with a message";
    if (told)
        user.click("OK");
    EXPECT_EQ(figure(user.text("vysk")), 12.0) << "a refused save leaves the window as it was";
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
