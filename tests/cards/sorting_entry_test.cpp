// The card sorting window: what it offers, what it leaves after a save, the minutes kept in columns and the
// task that it raises when more cards were sorted than punched.

#include "counting_plant.h"
#include "handles/syukol.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Drives the card sorting window as a user would and compares its fields with the rows and tasks
// that reach the books. Rights, column settings and earlier records are set up first, then open()
// brings up the window with order K2026-001 chosen, and the test types, picks and clicks Uložit. A
// successful save empties the order, so a test that saves again calls choose() before the next
// entry. The kind falls back to the first one after a save or a newly picked appearance, and
// kind() relies on that because it counts its steps from there.
struct SortingEntry : CountingPlant {
    void open(const QString& recipient = {}) {
        openFor("stkorvakkart", DocumentNumber(), recipient);
        choose("K2026-001");
    }
    // Option is 1-based and counted from the first kind: kind(2) presses DOWN once, kind(1) not at
    // all. Called while another kind is selected, it would end further down the list.
    void kind(int option) {
        user.tabTo("trid");
        for (int i = 1; i < option; ++i)
            user.press("DOWN");
    }
    // The tail expected on a saved row after its item and quantity. It ends in the shift, so it
    // fits only entries saved with "R".
    const QString by = " _SPRAVCE _SPRAVCE 02.03.2026 R";
};

TEST_F(SortingEntry, ItOffersTheFourKindsAndAppearancesAndStartsAtTheFirstKindWithNone) {
    open();
    for (const char* caption :
         {"Základní třídění ruční", "Opakované třídění ruční", "Třídění na inspekční lince",
          "Opakované třídění na inspekční lince", "Vzhled karty", "Karty I.", "Odpad",
          "Doba zpracování (v min.):", "Doba přípravy (v min.):", "Aktuální", "Celkem"})
        user.sees(caption);
    EXPECT_EQ(user.text("trid"), "Základní třídění ruční");
    EXPECT_EQ(user.text("urovenzprac"), "");
    for (const char* field : {"k10", "ko0", "k11", "ko1"})
        EXPECT_EQ(user.text(field), "0") << field;
    // A total may be protected either way, read-only or disabled; what matters is that it cannot
    // be typed into.
    for (const char* total : {"k11", "ko1", "rezie1", "pripr1"})
        EXPECT_TRUE(user.isReadOnly(total) || !user.isEnabled(total)) << total;
    const struct {
        const char* code;
        const char* text;
    } appearances[] = {{"0", "Karty bez hotstampu a čipu"},
                       {"H", "Karty s hotstampem bez čipu"},
                       {"C", "Karty s čipem bez hotstampu"},
                       {"K", "Karty s čipem a hotstampem"}};
    for (const auto& each : appearances) {
        SCOPED_TRACE(each.code);
        user.pick("urovenzprac", each.code);
        EXPECT_EQ(user.text("urovenzprac"), each.code);
        EXPECT_THAT(user.rows("urovenzprac"), testing::Contains(QStringList{each.code, each.text}));
    }
}

TEST_F(SortingEntry, AnAppearanceChosenResetsTheKindAndShiftAndASaveLeavesNothingBehind) {
    // The third letter of these items is the appearance code, so 12 and 3 show up in the totals
    // only once "C" is picked.
    recorded({{"KKC1JAKOST", 12}, {"KKCODPAD", 3}});
    open();
    kind(2);
    EXPECT_FALSE(user.isEnabled("ko0"));
    // The shift is picked before the appearance on purpose, otherwise there would be nothing for
    // the appearance to clear.
    user.pick("smena", "R").pick("urovenzprac", "C");
    EXPECT_EQ(user.text("trid"), "Základní třídění ruční") << "the appearance comes before the other entries";
    EXPECT_TRUE(user.isEnabled("ko0"));
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_EQ(user.text("k11"), "12");
    EXPECT_EQ(user.text("ko1"), "3");
    kind(2);
    user.type("k10", "3").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order).mid(2), ElementsAre("KKC1JAKOST 3" + by, "KKCODPAD -3" + by));
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("urovenzprac"), "");
    EXPECT_EQ(user.text("smena"), "");
    EXPECT_EQ(user.text("trid"), "Základní třídění ruční");
    EXPECT_TRUE(user.isEnabled("ko0"));
    for (const char* field : {"k10", "ko0", "k11", "ko1"})
        EXPECT_EQ(user.text(field), "0") << field;
}

TEST_F(SortingEntry, WithMinuteColumnsTheFirstRowWrittenCarriesTheMinutes) {
    // Waste 12 alone with 30 + 5 minutes: the waste row carries them. Then 100 grade I and 12 waste: the
    // grade I row. Then a repeated sorting of 10 with 7 minutes: the grade I row, the negative waste row
    // none.
    keepMinutesInColumns();
    open();
    user.type("ko0", "12").type("rezie0", "30").type("pripr", "5").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    user.type("k10", "100").type("ko0", "12").type("rezie0", "20").pick("smena", "R").click("Uložit");
    choose("K2026-001");
    // The previous save put the kind back to the first, so it has to be chosen again for this
    // entry.
    kind(2);
    user.type("k10", "10").type("rezie0", "7").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("KK-ODPAD 12 30+5", "KK-1JAKOST 100 20+0", "KK-ODPAD 12 0+0",
                                             "KK-1JAKOST 10 7+0", "KK-ODPAD -10 0+0"));
    choose("K2026-001");
    // The totals add up all three saves: minutes 30 + 20 + 7 = 57, preparation 5, grade I 100 + 10
    // = 110, waste 12 + 12 - 10 = 14.
    EXPECT_EQ(user.text("rezie1"), "57,000");
    EXPECT_EQ(user.text("pripr1"), "5,000");
    EXPECT_EQ(user.text("k11"), "110");
    EXPECT_EQ(user.text("ko1"), "14");
}

TEST_F(SortingEntry, NegativeMinutesAreRefusedWhateverTheRightsAndTakeFourDigitsBeforeTheComma) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        for (const char* minutes : {"rezie0", "pripr"}) {
            user.retype(minutes, "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
            EXPECT_EQ(user.focus(), minutes);
            // Replaces the refused value, so that the focus can move on to the next field and the
            // window can be closed.
            user.press("CTRL+A").type("0").press("TAB");
        }
        user.click("Zavřít");
    }
    open();
    for (const char* minutes : {"rezie0", "pripr"}) {
        SCOPED_TRACE(minutes);
        user.retype(minutes, "12345").press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), minutes);
        user.press("CTRL+A").type("9999,999").press("TAB");
        EXPECT_EQ(user.text(minutes), "9999,999");
    }
}

TEST_F(SortingEntry, TheCountsTakeSevenDigits) {
    // The counts' mask is 9999999: 9999999 is taken, 12345678 is one digit over.
    open();
    for (const char* count : {"k10", "ko0"}) {
        SCOPED_TRACE(count);
        user.retype(count, "12345678").press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), count);
        user.tabTo(count).press("CTRL+A").type("9999999").press("TAB");
        EXPECT_EQ(user.text(count), "9999999");
    }
}

TEST_F(SortingEntry, WithoutAShiftNothingIsWrittenWhateverTheRights) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        user.type("k10", "50").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
        // Unlike after a successful save, the order and the count stay, so only the shift remains
        // to be added.
        EXPECT_EQ(user.text("doklad"), order.text());
        EXPECT_EQ(user.text("k10"), "50");
        EXPECT_THAT(records(order), IsEmpty());
        user.click("Zavřít");
    }
}

TEST_F(SortingEntry, TheTaskNamesTheOrderItsPartnerCentreAndProjectAndIsRaisedAtTheLevelSaved) {
    // Punched 1000; at the level H 995 sorted by hand: 10 more at H make 1005 > 1000, a task. At the level
    // C only 10 are sorted: no task, the H rows apart.
    books.changeHeader(order, {{sypohb::prkod, "ALFA"}, {sypohb::stredisko, "S1"}, {sypohb::projekt, "P1"}});
    // Grade I, grade II and waste all count as sorted: 900 + 60 + 35 = 995.
    recorded({{"VY-VYSEK", 1000}, {"KKH1JAKOST", 900}, {"KKH2JAKOST", 60}, {"KKHODPAD", 35}});
    open("NOVAK");
    // Saving at "C" first proves the separation: were the H rows counted in, 995 + 10 = 1005 would
    // already raise a task here.
    user.pick("urovenzprac", "C");
    user.type("k10", "10").pick("smena", "R").click("Uložit");
    EXPECT_THAT(tasks(), IsEmpty());
    choose("K2026-001");
    user.pick("urovenzprac", "H");
    user.type("k10", "10").pick("smena", "R").click("Uložit");
    const Record header = books.header(order);
    std::vector<QStringList> raised;
    for (const Record& task : books.unitOf(order).open(syukol::table).all())
        raised.push_back({task[syukol::doklad].text(), task[syukol::saldo].text(), task[syukol::zadaval],
                          task[syukol::zodpoved], task[syukol::popis].trimmed(), task[syukol::prkod],
                          QString(task[syukol::prno]) == QString(header[sypohb::prno]) ? "partner" : "other",
                          task[syukol::stredisko], task[syukol::projekt]});
    // An assertion that stops the test, because raised[0] below must exist.
    ASSERT_EQ(raised.size(), 1u);
    for (QString& field : raised[0])
        field = field.trimmed();
    EXPECT_EQ(raised[0],
              (QStringList{order.text(), order.text(), "VYROBA", "NOVAK",
                           "Zkontrolováno více karet než bylo vyseknuto.", "ALFA", "partner", "S1", "P1"}));
}

} // namespace
} // namespace tavelorn
