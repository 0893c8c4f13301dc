/*
 * Works the windows for punched cards and for punched holes as a user would, then reads back what
 * a save left in the store: records, overhead items and tasks. A window is opened from the menu,
 * by a call that names the order and a recipient, or by the action of an order's state. From the
 * menu an order is chosen before anything is typed, because choosing clears the boxes, and after a
 * save the window is ready for the next order. Opened by a state, the window holds that state's
 * order, and its outcome decides whether the state is written. The tests at the end of this chain
 * check that a failed save leaves no part of itself behind.
 */
#include "card_plant.h"
#include "cards/records/operation_records.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/storage/store.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Adds the simulated user to the card plant, with the steps that most of the tests begin with.
struct Punching : CardPlant {
    // The defaults open the window for punched cards; the test of holes passes the other pair of
    // names.
    void openFromMenu(const QString& name = "wstkorvaover", const QString& className = "stkorvaover") {
        user.start([=] { registry().call("GENOBJEKT", {name, className}); });
    }
    // Leaving the box with TAB is what takes the order. Typing the serial number alone would leave
    // the window without one.
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }
    // Reads the list that is open under the serial number; the first column holds the number
    // itself.
    QStringList offered() {
        QStringList serials;
        for (const QStringList& row : user.rows("vcislo"))
            serials << row[0];
        return serials;
    }

    User user;
};

TEST_F(Punching, TheMenuWindowTakesOneOrderAfterAnotherBySerialNumber) {
    const QStringList planned = items(order);
    openFromMenu();
    EXPECT_EQ(user.title(), "Výsek");
    EXPECT_FALSE(user.isVisible("zodpoved")) << "only with OPRVYRMN";
    user.type("vcislo", "K2026").press("ALT+DOWN"); // the beginning alone would take the first order at once
    EXPECT_EQ(user.focus(), "vcislo");
    EXPECT_THAT(offered(), ElementsAre("K2026-001", "K2026-002")) << "no finished order";
    // ENTER takes the first row offered, K2026-001, and TAB leaves the box so that its order is
    // loaded.
    user.press("ENTER", "TAB");
    EXPECT_EQ(user.text("doklad"), order.text());

    user.type("rezie0", "90").type("vysk", "1700").type("nevysk", "50").type("zvysk", "20");
    user.type("pripr", "15").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 1700 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-NEVYSEK 50 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-ZVYSEK 20 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-DOBA 90 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-PRIPR 15 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    // 90 minutes are 1.5 hours, booked twice at different hourly prices: 300 at 200 and 150 at
    // 100. The 15 minutes of preparation are recorded but not booked.
    QStringList expected = planned;
    expected << "3-11 1.500 200.00 300.00"
             << "3-01 1.500 100.00 150.00";
    EXPECT_EQ(items(order), expected) << "the product and its material stay as they were";
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("vysk"), "0");

    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "1700");
    EXPECT_EQ(user.text("nevysk0"), "50");
    EXPECT_EQ(user.text("zvysk0"), "20");
    EXPECT_EQ(user.text("pripr1"), "15,000");
    EXPECT_EQ(user.text("r0"), "90") << "the production overhead booked on the order";
    // Chosen while the first order's totals are still shown, so a total that was not read anew
    // would be seen here.
    choose("K2026-002");
    EXPECT_EQ(user.text("vysk0"), "0") << "another order's totals";
    user.picture(inRunFolder("vysek.png"));
}

TEST_F(Punching, ATimeWithoutCardsIsRecordedOnceTheUserGoesOn) {
    openFromMenu();
    choose("K2026-001");
    user.type("rezie0", "40").type("pripr", "5").pick("smena", "O").click("Uložit");
    // Cancelling must leave no trace, neither records nor cleared boxes, so that the same values
    // can be saved by the next click.
    user.sees("Není zadáno množství vyseknutých karet.").click("Zrušit");
    EXPECT_THAT(records(order), ElementsAre());
    EXPECT_EQ(user.text("rezie0"), "40") << "the window keeps what was typed";
    user.click("Uložit").sees("Není zadáno množství vyseknutých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("VY-DOBA 40 _SPRAVCE _SPRAVCE 02.03.2026 O",
                                            "VY-PRIPR 5 _SPRAVCE _SPRAVCE 02.03.2026 O"));
    // 40 minutes are two thirds of an hour. The price comes from the unrounded time, 133.33, while
    // 0.667 times 200 would give 133.40.
    EXPECT_THAT(items(order), Contains("3-11 0.667 200.00 133.33"));
}

// Goes through the refusals in one window, correcting one input at a time, so that each message
// has a single cause. Negative values are caught on leaving the box, a missing order or shift on
// saving.
TEST_F(Punching, RefusesWhatCannotBeSavedAndWritesNothing) {
    openFromMenu();
    user.type("vysk", "10").click("Uložit").sees("Je třeba vybrat konkrétní výrobní příkaz.").click("OK");
    choose("K2026-001");
    user.type("vysk", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "vysk");
    user.type("vysk", "100")
        .type("pripr", "-1")
        .press("TAB")
        .sees("Doba zpracování musí být > 0")
        .click("OK");
    EXPECT_EQ(user.focus(), "pripr");
    user.type("pripr", "0")
        .type("rezie0", "10")
        .click("Uložit")
        .sees("Je třeba zadat typ směny.")
        .click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    // The two items are the ones the order had from the start.
    EXPECT_EQ(items(order).size(), 2);
}

// With OPRVYRMN the window also offers the responsible person and the date. The records then hold
// NOVAK first and the signed-in user second, with the chosen 1 March in place of the working date.
TEST_F(Punching, WithOprvyrmnBooksForThePersonAndDateChosenAndOnlyWarnsOfNegativeCounts) {
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    choose("K2026-001");
    EXPECT_EQ(user.text("zodpoved"), "_SPRAVCE");
    user.pick("zodpoved", "NOVAK").type("cas", "1.3.2026");
    user.picture(inRunFolder("vysek_zodpovida.png"));
    user.type("vysk", "-30").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.type("rezie0", "-30").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK -30 NOVAK _SPRAVCE 01.03.2026 N",
                                            "VY-DOBA -30 NOVAK _SPRAVCE 01.03.2026 N"));
    // Minus 30 minutes are half an hour received back: the quantity is positive, and the sign is
    // in the net price of -100.
    EXPECT_THAT(items(order), Contains("3-11 0.500 200.00 -100.00 příjem")) << "a reversal";
}

TEST_F(Punching, TheTimeBookedSoFarCountsOffAReversal) {
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    for (const QString minutes : {"90", "-30"}) {
        choose("K2026-001");
        // The cards are typed in both rounds so that the question about missing cards does not
        // come up.
        user.type("vysk", "10").type("rezie0", minutes).press("TAB");
        if (minutes.startsWith(u'-'))
            user.sees("Zadáváte množství < 0.").click("OK");
        user.pick("smena", "R").click("Uložit");
    }
    choose("K2026-001");
    // 90 less 30. The reversal is stored with a positive quantity, so adding up quantities alone
    // would show 120.
    EXPECT_EQ(user.text("r0"), "60");
}

TEST_F(Punching, AStateOpensTheWindowForItsOrderAndIsWrittenOnlyOnceSaved) {
    // Calls the action as a change of state does. The change is a local that the call points to,
    // which holds because the action returns its result before the lambda ends.
    const auto run = [this](const DocumentNumber& document) {
        StateActionCall call{document, true, "VYSEK"};
        RunningChange change{.krokstavu = 1};
        call.change = &change;
        return stateActions().run("STKORVAOVER", call);
    };
    // Declared outside the lambdas, which set it by reference once the action returns, that is,
    // after the user has closed the window or saved.
    Value result;
    user.start([&] { result = run(order); });
    EXPECT_EQ(user.title(), "Výsek");
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_FALSE(user.isEnabled("vcislo"));
    user.click("Zavřít");
    // Closing without a save refuses the state, so an order cannot reach it without its punching
    // recorded.
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);

    user.start([&] { result = run(order); });
    user.type("vysk", "100").type("rezie0", "30").pick("smena", "R").click("Uložit");
    // Saving ends the action at once; no further click on the window is needed for the result to
    // arrive.
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(records(order).size(), 2);
    // Called without the user, as no window is to open: for an unknown order the action returns
    // true straight away.
    EXPECT_EQ(run(DocumentNumber("VY0100009999")), Value(true)) << "no order, no window";
}

// Runs a whole change of state three times: the window closed, a save that fails halfway, and a
// save that succeeds. The state may move in the last case alone.
TEST_F(Punching, AStateOfPunchingIsWrittenOnlyWhenAllOfItsSaveIsStored) {
    const Unit unit = books.unitOf(order);
    Cursor states = openStates(unit);
    ASSERT_TRUE(states.seek("VYDEJ"));
    // Before the components are issued, so that the stock asks nothing of the order.
    states.update({{state_definition::vykonej, "STKORVAOVER"}, {state_definition::prubvyd, false}});
    enterFirstState(order);
    // Read after the first state is entered, so it is the state the order must still have after
    // both failures.
    const QString before = books.header(order)[sypohb::stav];
    int written = 0;
    const auto change = [&] { written = changeState(unit, order, Value(QString("VYDEJ")), "Novák"); };

    user.start(change);
    EXPECT_EQ(user.title(), "Výsek");
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
    EXPECT_THAT(user.notices(), Contains("Výkonná funkce stavu VYDEJ zápis stavu nepovolila."));
    EXPECT_LE(written, 0);
    EXPECT_EQ(books.header(order)[sypohb::stav], before);

    // The administrative overhead cannot be booked without its accounting group.
    Cursor work = unit.open(vkcisl::table, "kod");
    ASSERT_TRUE(work.seek("3-01"));
    // The cursor stays on this work item, so the later update restores the accounting group on the
    // same row without another search.
    work.update({{vkcisl::kodz, ""}});
    user.start(change);
    user.type("vysk", "100").type("rezie0", "30").pick("smena", "R").click("Uložit");
    user.sees("Nepodařilo se zapsat VY 3-01").click("OK");
    EXPECT_EQ(user.title(), "Výsek") << "the window stays with what was typed";
    EXPECT_EQ(user.text("vysk"), "100");
    // One of the two overhead items can be booked, the other cannot. The records must go as well,
    // or a second try would count the 100 cards twice.
    EXPECT_THAT(records(order), ElementsAre()) << "nothing of the save is kept";
    // The failed save leaves the window open, so the change of state is still waiting. Closing it
    // gives the refusal.
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
    EXPECT_EQ(books.header(order)[sypohb::stav], before);

    work.update({{vkcisl::kodz, "SLUZBY"}});
    user.start(change);
    user.type("vysk", "100").type("rezie0", "30").pick("smena", "R").click("Uložit");
    EXPECT_GT(written, 0);
    EXPECT_EQ(books.header(order)[sypohb::stav], "VYDEJ");
    EXPECT_EQ(records(order).size(), 2);
}

TEST_F(Punching, ARecipientGetsATaskWhenMoreCardsArePunchedThanTheLaminatedSheetsGive) {
    // 100 laminated sheets at 18 cards a sheet set the limit for this order at 1800 cards.
    appendRecords(books.unitOf(order), order,
                  {.operation = Operation("LA"),
                   .measures = {{"LA-SIT", 100}},
                   .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 2), "R")});
    // A time is typed each round to avoid the question about a missing one. The calls build on
    // each other, as the check counts all that the order has recorded so far.
    const auto punch = [this](const QString& punched, const QString& unpunched, const QString& recipient) {
        user.start([=, this] {
            registry().call("GENKORVAOBJEKT", {"wvysek", "stkorvaover", order.text(), recipient});
        });
        user.type("vysk", punched).type("nevysk", unpunched).type("rezie0", "10").pick("smena", "R");
        user.click("Uložit");
    };
    // 1750 punched and 50 unpunched make exactly 1800, which is not yet more than the sheets give.
    punch("1750", "50", "NOVAK");
    EXPECT_THAT(tasks(), ElementsAre()) << "18 cards a sheet";
    punch("1", "0", "");
    EXPECT_THAT(tasks(), ElementsAre()) << "no recipient, no check";
    // The order now has 1752 punched cards, fewer than 1800; the 50 unpunched ones bring it to
    // 1802, so they must be counted for the task to appear.
    punch("1", "0", "NOVAK");
    EXPECT_THAT(tasks(), ElementsAre("NOVAK Vyseknuto více karet než bylo zalaminováno šitů."));
}

TEST_F(Punching, HolesAreRecordedWithTheirTimesAndBookNothing) {
    const QStringList planned = items(order);
    openFromMenu("wstkorvaovys", "stkorvaovys");
    EXPECT_EQ(user.title(), "Výsek otvorů");
    choose("K2026-001");
    // The negative preparation time is refused on leaving its box, and the other values stay, so
    // just that box is typed again.
    user.type("vysk", "500").type("zvysk", "3").type("rezie0", "25").type("pripr", "-2").press("TAB");
    user.sees("Doba zpracování musí být > 0").click("OK");
    user.type("pripr", "4").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("VO-VYSEK 500 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VO-ZVYSEK 3 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VO-DOBA 25 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VO-PRIPR 4 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    // The 25 minutes are kept as VO-DOBA alone; the same box in the window for cards would have
    // added overhead items.
    EXPECT_EQ(items(order), planned);
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "500");
    EXPECT_EQ(user.text("rezie1"), "25,000");
    user.picture(inRunFolder("vysek_otvoru.png"));
}

// The store fails one write of a save: the firm's writer stamp as the save begins, a record, or the stamp as
// it commits. The user is told that nothing was written, the order holds what it held, and the window keeps
// what was typed, so that "Uložit" again stores it once.
TEST_F(Punching, AWriteThatTheStoreFailsIsToldAndLeavesTheOrderAsItWas) {
    // Names the write that fails: the table, and which write to it within one save, counted from
    // 1.
    struct Failing {
        const char* table;
        int write;
    };
    openFromMenu();
    // Carried through all three rounds and extended after each successful save, so an item left by
    // a failed try would show in any later comparison.
    QStringList stored = items(order);
    // The second write to VYPREB01 fails after one record is already written, so that round shows
    // the first record being taken back.
    for (const Failing failing : {Failing{"SYMAIN00", 1}, Failing{"VYPREB01", 2}, Failing{"SYMAIN00", 2}}) {
        SCOPED_TRACE(QString("%1 %2").arg(failing.table).arg(failing.write).toStdString());
        const QStringList recorded = records(order);
        choose("K2026-001");
        user.type("rezie0", "90").type("vysk", "1700").type("zvysk", "20").pick("smena", "R");
        // Counting starts after the typing, so the numbers refer to writes of the save itself.
        int writes = 0;
        setWriteFault([&](const QString& table) {
            // The count goes up just for the named table, because the second half of the condition
            // is not reached for others.
            if (table == failing.table && ++writes == failing.write)
                throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil.");
        });
        user.click("Uložit");
        // The hook refers to the counter and the case of this round, so it must be removed before
        // they go out of scope.
        setWriteFault({});
        user.sees("nic z něj zapsáno nebylo").sees("Zápis se nezdařil.").click("OK");
        EXPECT_EQ(records(order), recorded);
        EXPECT_EQ(items(order), stored);
        EXPECT_EQ(user.text("doklad"), order.text()) << "the window keeps what was typed";
        EXPECT_EQ(user.text("vysk"), "1700");

        user.click("Uložit");
        // One more click with nothing retyped stores the three measures once, after those of the
        // earlier rounds.
        EXPECT_EQ(records(order),
                  recorded + QStringList({"VY-VYSEK 1700 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                          "VY-ZVYSEK 20 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                          "VY-DOBA 90 _SPRAVCE _SPRAVCE 02.03.2026 R"}));
        stored << "3-11 1.500 200.00 300.00"
               << "3-01 1.500 100.00 150.00";
        EXPECT_EQ(items(order), stored);
    }
}

} // namespace
} // namespace tavelorn
