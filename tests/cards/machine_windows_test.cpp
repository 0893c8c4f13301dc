/*
 * Drives the machine windows of the card plant through the user interface and compares the rows
 * they write with the totals they show afterwards. Most tests follow one path: earlier records are
 * laid down, a window is opened and an order chosen, figures and a shift are entered and saved,
 * and the order is chosen again to see old and new added up. Since the earlier records stay in the
 * list, mid(n) skips them before the new rows are compared. The right OPRVYRMN decides whether
 * some messages block a save or merely precede it, so it is set before the window concerned is
 * opened.
 */
#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using MachineWindows = CountingPlant;

// Ends in a space because each expectation adds its own shift letter, O, R or N.
const QString by = " _SPRAVCE _SPRAVCE 02.03.2026 ";

TEST_F(MachineWindows, GsmPunchingRecordsItsCardsAndTimesAndShowsTheTotals) {
    // The shown total takes in just the two VG-VYSEK rows, 300 + 200 = 500. VG-VYSEKX shares the
    // beginning of the code and VY-VYSEK its ending, so a looser match would show up as 507 or
    // more.
    recorded({{"VG-VYSEK", 300}, {"VG-VYSEK", 200}, {"VG-VYSEKX", 7}, {"VY-VYSEK", 1000}});
    const QStringList planned = items(order);
    openFromMenu("stkorvavysgsm");
    EXPECT_EQ(user.title(), "GSM výsek");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "500") << "by the exact code";
    user.type("vysk", "480").type("zvysk", "12").type("rezie0", "20").type("pripr", "5").pick("smena", "O");
    user.picture(inRunFolder("gsm_vysek.png"));
    user.click("Uložit");
    EXPECT_THAT(records(order).mid(4), ElementsAre("VG-VYSEK 480" + by + "O", "VG-ZVYSEK 12" + by + "O",
                                                   "VG-DOBA 20" + by + "O", "VG-PRIPR 5" + by + "O"));
    EXPECT_EQ(items(order), planned) << "no line is added";
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "980");
    EXPECT_EQ(user.text("zvysk0"), "12");
    EXPECT_EQ(user.text("rezie1"), "20,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
}

TEST_F(MachineWindows, GsmPunchingAsksForThePunchedCardsAndRefusesANegativeTimeWhateverTheRights) {
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu("stkorvavysgsm");
    choose("K2026-001");
    user.type("pripr", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "pripr");
    // Neither the missing punched cards nor the preparation time of 0 gets a row, which is why two
    // rows are expected in the end.
    user.type("pripr", "0").type("zvysk", "12").type("rezie0", "30").pick("smena", "R").click("Uložit");
    user.sees("Není zadáno množství vyseknutých karet.").click("Zrušit");
    EXPECT_THAT(records(order), ElementsAre());
    // Nothing is typed again after Zrušit: the entries and the shift are still there, and OK to
    // the same question writes them.
    user.click("Uložit").sees("Není zadáno množství vyseknutých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("VG-ZVYSEK 12" + by + "R", "VG-DOBA 30" + by + "R"));
}

// One screen-making window with its expected title and the code prefix of its records. The field
// other holds the prefix of the sister operation, whose records must not be counted here.
struct ScreenCase {
    const char* className;
    const char* title;
    const char* prefix;
    const char* other;
};

// Runs the same test for each ScreenCase. It calls the window's class directly instead of going
// through the menu, and orders are chosen by typing into vcislo.
class ScreenMakingWindows : public CardPlantFirm, public testing::TestWithParam<ScreenCase> {
protected:
    User user;
};

TEST_P(ScreenMakingWindows, RecordWhetherTheScreenIsNewAndItsTimes) {
    const auto [className, title, prefix, other] = GetParam();
    const QString p = prefix, o = other;
    const Unit unit = books.unitOf(order);
    const Booking earlier = bookingFor(unit, {}, Date(2026, 3, 1), "R");
    // The second order has both a new and an old screen, to show which one wins. The first has
    // rows of the sister operation alone, whose 99 minutes would appear in rezie1 if the prefix
    // were ignored.
    appendRecords(unit, second, {.measures = {{p + "-NOVE", 1}, {p + "-STARE", 1}}, .booking = earlier});
    appendRecords(unit, order, {.measures = {{o + "-NOVE", 1}, {o + "-DOBA", 99}}, .booking = earlier});
    user.start([=] { registry().call("GENOBJEKT", {QString("w") + className, className}); });
    EXPECT_EQ(user.title(), title);
    EXPECT_EQ(user.text("typ"), "Staré") << "at the start";

    user.type("vcislo", "K2026-002").press("TAB");
    EXPECT_EQ(user.text("typ"), "Staré") << "an order with both shows the old one";
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("typ"), "") << "the other operation's records are not this one's";
    EXPECT_EQ(user.text("rezie1"), "0,000");

    user.type("rezie0", "5").pick("smena", "N").click("Uložit");
    user.sees("Je třeba určit typ.").click("Zrušit");
    EXPECT_THAT(records(order).mid(2), ElementsAre());
    // OK saves without a type: the 5 minutes are written, but no NOVE or STARE row. Zrušit just
    // before wrote nothing and kept the entries.
    user.click("Uložit").sees("Je třeba určit typ.").click("OK");
    EXPECT_THAT(records(order).mid(2), ElementsAre(p + "-DOBA 5" + by + "N")) << "the time without a type";

    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("rezie1"), "5,000");
    user.type("rezie0", "45").type("pripr", "10").click("Nové").pick("smena", "R");
    EXPECT_EQ(user.text("typ"), "Nové");
    user.picture(inRunFolder(QString(className) + ".png"));
    user.click("Uložit");
    // Skips the two earlier rows and the 5 minutes saved above. The type is recorded as a row of
    // quantity 1, from which the window shows Nové when the order is chosen again; the minutes add
    // up to 5 + 45 = 50.
    EXPECT_THAT(records(order).mid(3),
                ElementsAre(p + "-NOVE 1" + by + "R", p + "-DOBA 45" + by + "R", p + "-PRIPR 10" + by + "R"));
    EXPECT_EQ(user.text("typ"), "") << "cleared for the next order";
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("typ"), "Nové");
    EXPECT_EQ(user.text("rezie1"), "50,000");
    EXPECT_EQ(user.text("pripr1"), "10,000");
}

// The two cases mirror each other, so each window is tested against the other's records. The
// prefix serves as the test name, and GoogleTest requires such names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cards, ScreenMakingWindows,
                         testing::Values(ScreenCase{"stkorvavyrsita", "Výroba síta", "MS", "MF"},
                                         ScreenCase{"stkorvavyrfilmu", "Výroba filmů", "MF", "MS"}),
                         [](const auto& info) { return std::string(info.param.prefix); });

TEST_F(MachineWindows, FreezingShowsTheTotalOfTheDirectionChosen) {
    recorded({{"MR-SITIN", 100}, {"MR-SITIN", 50}, {"MR-SITOUT", 30}});
    openFromMenu("stkorvamraz");
    EXPECT_EQ(user.title(), "Mzazení šitů");
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "150");
    // Moving to the other direction changes the total at once, from 100 + 50 under MR-SITIN to 30
    // under MR-SITOUT, with the order still chosen.
    user.tabTo("typ").press("DOWN");
    EXPECT_EQ(user.text("sit1"), "30");
    user.type("sit0", "20").pick("smena", "R");
    user.picture(inRunFolder("mrazeni.png"));
    user.click("Uložit");
    EXPECT_EQ(records(order).last(), "MR-SITOUT 20" + by + "R");
    EXPECT_EQ(user.text("typ"), "Vyjmutí") << "the direction stays";
    EXPECT_EQ(user.text("sit1"), "0");
    choose("K2026-001");
    // 30 + 20, because the window kept Vyjmutí after the save; with the first direction it would
    // be 150.
    EXPECT_EQ(user.text("sit1"), "50");
}

TEST_F(MachineWindows, FreezingNoSheetsIsRefusedAndWithOprvyrmnOnlyTold) {
    openFromMenu("stkorvamraz");
    choose("K2026-001");
    user.pick("smena", "R").click("Uložit").sees("Není zadán počet mrazených šitů.").click("OK");
    // An order number still in doklad means the save was stopped, since a completed save empties
    // it. The same check below finds it empty, although no row was written.
    EXPECT_EQ(user.text("doklad"), order.text()) << "not saved";
    user.type("sit0", "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    user.click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu("stkorvamraz");
    choose("K2026-001");
    user.pick("smena", "R").click("Uložit").sees("Není zadán počet mrazených šitů.").click("OK");
    EXPECT_EQ(user.text("doklad"), "") << "saved with nothing to write";
    EXPECT_THAT(records(order), ElementsAre());
    choose("K2026-001");
    // With the right, a negative count brings a different message and is kept after OK, so it
    // reaches the record as -5.
    user.type("sit0", "-5").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("MR-SITIN -5" + by + "R"));
}

TEST_F(MachineWindows, Line509CodesItsGoodCardsByTheOperationsOfTheRun) {
    recorded({{"P9-KART000", 100}, {"P9-ODPADK", 4}});
    openFromMenu("stkorval509");
    EXPECT_EQ(user.title(), "Linka 509");
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "100");
    // With no minute columns set up, the minutes become rows of their own, P9-DOBA and P9-PRIPR,
    // after the cards.
    user.type("sit0", "1200").type("podp", "15").type("rezie0", "20").type("pripr", "6");
    user.check("tp1").check("kodmp").pick("smena", "R");
    user.picture(inRunFolder("linka509.png"));
    user.click("Uložit");
    EXPECT_THAT(records(order).mid(2), ElementsAre("P9-KARTT0P 1200" + by + "R", "P9-ODPADK 15" + by + "R",
                                                   "P9-DOBA 20" + by + "R", "P9-PRIPR 6" + by + "R"));
    EXPECT_FALSE(user.isChecked("tp1"));
    EXPECT_FALSE(user.isChecked("kodmp"));
    choose("K2026-001");
    // 100 under P9-KART000 and 1200 under P9-KARTT0P, so the total spans the codes of different
    // runs; the destroyed cards come to 4 + 15 = 19.
    EXPECT_EQ(user.text("sit1"), "1300") << "the runs of every kind";
    EXPECT_EQ(user.text("podp1"), "19");
    EXPECT_EQ(user.text("rezie1"), "20,000");
}

// Two checks depend on the right: the sign of the destroyed cards when the box is left, and the
// missing good cards on saving. Without it both hold the user back; with it both are told and the
// run is written, without a row for good cards.
TEST_F(MachineWindows, Line509WithoutGoodCardsSavesOnlyWithOprvyrmn) {
    openFromMenu("stkorval509");
    choose("K2026-001");
    user.type("podp", "-15").press("TAB").sees("Množství musí být > 0.").click("OK");
    user.type("podp", "15").type("rezie0", "20").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    user.click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu("stkorval509");
    choose("K2026-001");
    user.type("podp", "-15").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.type("rezie0", "20").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("P9-ODPADK -15" + by + "R", "P9-DOBA 20" + by + "R"));
}

} // namespace
} // namespace tavelorn
