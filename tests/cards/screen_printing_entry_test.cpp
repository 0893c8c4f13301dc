// The screen-printing window at K2026-001 of the card plant (a run of 1,000, so 112 printed faces are
// enough): the unprinted sheets, the print counter row, the suffix of every record, minutes kept in columns,
// the assistant's mode and the boxes.

#include "counting_plant.h"
#include "handles/skcisl.h"
#include "handles/vytisk.h"
#include "platform/values/clock.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Adds to the counting plant what the window needs before it can save: the location SI and a white
// ink for the ink list. The ink's description is what the window shows beside its code.
struct ScreenPrintingEntry : CountingPlant {
    ScreenPrintingEntry() {
        books.addLocation("SI");
        books.addItem("04-BILA",
                      {{skcisl::komodita, "SITOBARVA"}, {skcisl::popis, "Bílá sítotisková barva"}});
    }
    void open() {
        openFromMenu("stkorvasito");
        choose("K2026-001");
    }
    // Counts DOWN presses from the option already chosen, so the number is right only while the
    // first one stands: 1 presses nothing, 3 presses twice.
    void printType(int option) {
        user.tabTo("typtisku");
        for (int at = 1; at < option; ++at)
            user.press("DOWN");
    }
    // Both are needed by a save of a printing run. "Vybrat" takes the ink the list offers first,
    // which the tests expect to be 04-BILA.
    void inkAndShift() { user.click("barvabtn").click("Vybrat").pick("smena", "R"); }

    /// The order's print counter rows as "location fronts backs destroyed entered-by colour date".
    QStringList runs() const {
        // Reads the table through the unit of the order and keeps the rows of that order alone, so
        // runs of other orders cannot upset a test. The counts are written without decimals, and
        // simplified() closes up the blanks that padded or empty fields leave.
        QStringList rows;
        for (const Record& run : books.unitOf(order).open(vytisk::table).all())
            if (run[vytisk::doklad] == order)
                rows << QStringList{run[vytisk::stav],
                                    run[vytisk::pkons].toString(0),
                                    run[vytisk::zkons].toString(0),
                                    run[vytisk::odpad1].toString(0),
                                    run[vytisk::zadaval],
                                    run[vytisk::barva],
                                    czech::date(run[vytisk::datzada])}
                            .join(' ')
                            .simplified();
        return rows;
    }
    // The tail that follows the count in every record row a test expects: the two user names, the
    // plant's day and the shift that inkAndShift() picks.
    const QString by = " _SPRAVCE _SPRAVCE 02.03.2026 R";
};

TEST_F(ScreenPrintingEntry, ARunOnPrintedSheetsRecordsEveryCountUnderItsSuffixAndItsCounterRow) {
    // Type 2: fronts 200 + 3 destroyed, backs 150 + 4 destroyed, unprinted 5 and 7; 30 + 6 minutes.
    open();
    for (const char* caption :
         {"Tisk na čisté šity", "Tisk na již potištěné šity", "Tisk na karty", "Tisk na overlay",
          "Počet dobrých šitů/karet", "Počet zničených šitů/karet", "Počet nepotištěných šitů", "Líc", "Rub",
          "Již zpracováno", "Spotřeba barvy:", "Pomocník při balení"})
        user.sees(caption);
    EXPECT_EQ(user.text("typtisku"), "Tisk na čisté šity");
    printType(2);
    for (const auto& [box, value] : {std::pair{"plic", "200"},
                                     {"prub", "150"},
                                     {"proz", "3"},
                                     {"podp", "4"},
                                     {"clic", "5"},
                                     {"crub", "7"},
                                     {"rezie0", "30"},
                                     {"pripr", "6"}})
        user.type(box, value);
    inkAndShift();
    EXPECT_EQ(user.text("barvapopis"), "Bílá sítotisková barva");
    user.click("Uložit");
    // The first six rows are the counts, in the order good, destroyed, unprinted and front before
    // back each time. The rows of the 30 and 6 minutes come after them and are left to the next
    // test.
    EXPECT_THAT(records(order).mid(0, 6),
                ElementsAre("SI-SITL S 200" + by, "SI-SITR S 150" + by, "SI-ODPADL S 3" + by,
                            "SI-ODPADR S 4" + by, "SI-CISTEL S 5" + by, "SI-CISTER S 7" + by));
    // The counter takes good and destroyed together: 200 + 3 = 203 fronts, 150 + 4 = 154 backs and
    // 3 + 4 = 7 destroyed. The unprinted 5 and 7 are in none of the three. The 2 before the user's
    // name is the print type.
    EXPECT_THAT(runs(), ElementsAre("SI 203 154 7 2-_SPRAVCE 04-BILA " + czech::date(Clock::today())));
    choose("K2026-001");
    // The boxes ending in 1 hold what is recorded for the order, so they are read only after the
    // order is taken again.
    EXPECT_EQ(user.text("clic1"), "5");
    EXPECT_EQ(user.text("crub1"), "7");
    EXPECT_EQ(user.text("proz1"), "3");
    EXPECT_EQ(user.text("podp1"), "4");
    EXPECT_EQ(user.text("prub1"), "150");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
}

TEST_F(ScreenPrintingEntry, TheMinutesOfARunAreRecordedUnderItsSuffixToo) {
    // Every record of the printing mode carries the print type's suffix, the minutes' rows included.
    open();
    printType(3);
    user.type("plic", "500").type("rezie0", "30").type("pripr", "6");
    inkAndShift();
    user.click("Uložit");
    // The list is exact: a count left at zero writes no row, so one face and two times make three
    // rows.
    EXPECT_THAT(records(order), ElementsAre("SI-SITL K 500" + by, "SI-DOBA K 30" + by, "SI-PRIPR K 6" + by));
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
}

TEST_F(ScreenPrintingEntry, TheMinutesUnderTheSuffixAddUpWithThoseOfAPrintCorrection) {
    // A correction of the screen printing records its 5 minutes without a suffix; a run of cards adds 30
    // under " K". The window's total and the output check's screen printing both show 35.
    record("SI-DOBA", 5);
    open();
    printType(3);
    user.type("plic", "500").type("rezie0", "30");
    inkAndShift();
    user.click("Uložit");
    // Taking the order again makes the window add up its records anew: 5 without a suffix and 30
    // under "K" give 35.
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "35,000");
    user.click("Zavřít");
    openFromMenu("stkorvavystk");
    choose("K2026-001");
    const QString summary = user.text("vysledek");
    // Cuts the summary down to the part between the two headings, so a 35 among the figures of
    // another kind of work cannot satisfy the check.
    const QString screen = summary.mid(summary.indexOf("Síto tisk")).section("Digitální tisk", 0, 0);
    EXPECT_TRUE(screen.contains("Doba zpracování :35")) << screen.toStdString();
}

TEST_F(ScreenPrintingEntry, TheCountsAndCounterRowOfARunOnOverlayAndOfUnprintedSheets) {
    // Type 4, fronts 200 with 5 unprinted fronts: the counts under " O"; the counter row begins with 4.
    open();
    printType(4);
    user.type("plic", "200").type("clic", "5").type("rezie0", "30");
    inkAndShift();
    user.click("Uložit");
    // Keeps the first three words of each row, the code, the suffix and the count, as the user,
    // day and shift are not in question here.
    QStringList codes;
    for (const QString& row : records(order))
        codes << row.section(' ', 0, 2);
    EXPECT_THAT(codes.mid(0, 2), ElementsAre("SI-SITL O 200", "SI-CISTEL O 5"));
    // Stops the test when there is no row, since the next line reads the first one by index.
    ASSERT_EQ(runs().size(), 1);
    // The fronts stay at 200 and not 205, because unprinted sheets are recorded but not counted as
    // printed.
    EXPECT_TRUE(runs()[0].startsWith("SI 200 0 0 4-_SPRAVCE 04-BILA"));
}

TEST_F(ScreenPrintingEntry, WithMinuteColumnsTheBacksCarryTheMinutesWhenNoFrontWasPrinted) {
    keepMinutesInColumns();
    open();
    user.type("prub", "150").type("podp", "2").type("rezie0", "30").type("pripr", "6");
    inkAndShift();
    user.click("Uložit");
    // The minutes go on one row only. With no front printed that is the row of the backs, and the
    // destroyed backs carry 0+0, so the totals below show 30 and 6 once and not twice.
    EXPECT_THAT(minutesOnRows(), ElementsAre("SI-SITR S 150 30+6", "SI-ODPADR S 2 0+0"));
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
}

TEST_F(ScreenPrintingEntry, TheAssistantsModeHidesTheRunAndClearsWhatWasTyped) {
    open();
    user.type("plic", "50").type("rezie0", "30");
    // The switch takes away all that describes a printing run and leaves the one count with its
    // total, which now stands for the cards the assistant handled.
    user.check("pomoc");
    for (const char* hidden :
         {"typtisku", "rezie0", "rezie1", "pripr", "pripr1", "prub", "prub1", "proz", "proz1", "podp",
          "podp1", "clic", "clic1", "crub", "crub1", "barva", "barvabtn", "barvapopis"})
        EXPECT_FALSE(user.isVisible(hidden)) << hidden;
    for (const char* shown : {"plic", "plic1"})
        EXPECT_TRUE(user.isVisible(shown)) << shown;
    user.sees("Počet dobrých šitů/karet");
    EXPECT_EQ(user.text("plic"), "0") << "a switch clears the entries";
    // The ink was never chosen, yet the save complains of the empty count. The 50 typed before the
    // switch is gone, so nothing is recorded.
    user.pick("smena", "R").click("Uložit").sees("Není zadána spotřeba plastů.").click("OK");
    EXPECT_TRUE(records(order).isEmpty());
    user.check("pomoc", false);
    for (const char* shown : {"typtisku", "rezie0", "prub", "proz", "podp", "clic", "crub", "barva"})
        EXPECT_TRUE(user.isVisible(shown)) << shown;
}

TEST_F(ScreenPrintingEntry, TheCountsTakeEightDigitsAndTheMinutesFourBeforeTheComma) {
    open();
    // Each row names a box, a value that fills it and one with a digit too many. The minutes take
    // four digits before the comma and three after it, so 12345 is too long though it has fewer
    // characters than 9999,999.
    expectFits(user, {{"plic", "99999999", "123456789"},
                      {"prub", "99999999", "123456789"},
                      {"proz", "99999999", "123456789"},
                      {"podp", "99999999", "123456789"},
                      {"clic", "99999999", "123456789"},
                      {"crub", "99999999", "123456789"},
                      {"rezie0", "9999,999", "12345"},
                      {"pripr", "9999,999", "12345"}});
}

} // namespace
} // namespace tavelorn
