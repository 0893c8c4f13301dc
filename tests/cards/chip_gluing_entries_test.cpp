// The contact chip gluing at the card plant's order K2026-001, whose specification names the chip CIP-KONT,
// 1,000 of them at CI at 12.40 and 10 at 01 at 99: its boxes and refusals, its totals, a chip that is no
// stock item and an order deleted meanwhile.

#include "counting_plant.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/vyspec.h"
#include "support/box_widths.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The chip lies at two locations at different prices, so the price on an issued line tells which
// location it was taken from. Googletest builds the fixture anew for each test, so this stock and
// the specification are written before every one.
struct ChipGluingEntries : CountingPlant {
    ChipGluingEntries() {
        books.addItem("CIP-KONT", {{skcisl::popis, "Kontaktní čip"}});
        books.addLocation("CI");
        books.write("FP", {{"CIP-KONT", 1000, 12.4_d, "CI"}, {"CIP-KONT", 10, 99, "01"}});
        plan(order, "CIP-KONT");
    }
    // Adds the KCIP row of the specification, from which the window takes the chip that it shows
    // in kovol. It does not check that the code is a stock item, which lets a test plan a chip
    // that the stock does not know.
    void plan(const DocumentNumber& of, const QString& chip) const {
        books.unitOf(of)
            .open(vyspec::table)
            .insert({{vyspec::doklad, of}, {vyspec::typ, "KCIP"}, {vyspec::kod, chip}});
    }
    // Gives the order's chip lines as "code location quantity unit-price total", for example
    // "CIP-KONT CI 13 12.40 161.20". The filter is the beginning CIP-, not the one code, so a line
    // issued for CIP-NENI would show up here too.
    QStringList chipLines(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of))
            if (QString(line[skpzhb::kod]).startsWith("CIP-"))
                rows << QString("%1 %2 %3 %4 %5")
                            .arg(QString(line[skpzhb::kod]).trimmed(),
                                 QString(line[skpzhb::lokace]).trimmed(), line[skpzhb::mnoz].toString(0),
                                 line[skpzhb::djcena].toString(2), line[skpzhb::cena].toString(2));
        return rows;
    }
    // Leaving the box must bring the error and put the user back in the same box. The closing 0
    // replaces the refused value, so that the next box can be reached and tested by itself.
    void expectRefused(const QString& box, const QString& typed, const QString& message) {
        user.retype(box, typed).press("TAB").sees(message).sees("Chyba").click("OK");
        EXPECT_EQ(user.focus(), box) << box.toStdString();
        user.retype(box, "0").press("TAB");
    }
};

TEST_F(ChipGluingEntries, ANegativeCountNeedsTheRightAndANegativeTimeIsNeverTaken) {
    openFromMenu("stkorvacipy");
    choose("K2026-001");
    for (const char* box : {"sit0", "podp", "odpc"})
        expectRefused(box, "-2", "Množství musí být > 0.");
    for (const char* box : {"rezie0", "pripr"})
        expectRefused(box, "-1", "Doba zpracování musí být > 0");
    user.click("Zavřít");

    // The window is closed and opened again after the right is given. With it a negative count
    // brings only a warning and -2 stays in the box, but a negative time is still refused.
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu("stkorvacipy");
    choose("K2026-001");
    user.retype("podp", "-2").press("TAB").sees("Pozor !!!\nZadáváte množství < 0.").click("OK");
    EXPECT_NE(user.focus(), "podp") << "the value stays and the user goes on";
    EXPECT_EQ(user.text("podp"), "-2");
    expectRefused("rezie0", "-1", "Doba zpracování musí být > 0");
    user.click("Zavřít");
}

// The boxes take input before an order is chosen; the save needs the order, then the shift, and the missing
// good cards only warn before the shift is asked for.
TEST_F(ChipGluingEntries, TheSaveNeedsAnOrderAndAShift) {
    openFromMenu("stkorvacipy");
    user.click("sit0");
    EXPECT_EQ(user.focus(), "sit0") << "no order is needed to type";
    user.retype("sit0", "5").click("Uložit").sees("Je třeba vybrat konkrétní výrobní příkaz.").click("OK");
    choose("K2026-001");
    EXPECT_EQ(user.text("sit0"), "0") << "choosing the order clears the boxes";
    // Waste without good cards brings a warning that does not stop the save, so the question about
    // the shift follows it. Once sit0 holds 10, the shift is the only thing asked for.
    user.retype("odpc", "3").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    user.sees("Je třeba zadat typ směny.").click("OK");
    user.retype("sit0", "10").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    // The refused saves must have left neither a record nor a stock line; otherwise the figures
    // below would hold more than the one save that succeeds.
    EXPECT_THAT(records(order), IsEmpty());
    EXPECT_THAT(chipLines(order), IsEmpty());
    user.pick("smena", "O").click("Uložit");
    EXPECT_THAT(quantities(order), ElementsAre("CI-KARTY 10", "CI-ODPADC 3"));
    // Destroyed chips are issued along with the good ones: 10 + 3 = 13 pieces, and 13 × 12.40 =
    // 161.20.
    EXPECT_THAT(chipLines(order), ElementsAre("CIP-KONT CI 13 12.40 161.20")) << "priced at CI, not at 01";
    user.click("Zavřít");
}

// Each row names a box, the largest number it holds and the first one beyond it: eight digits for
// the counts, four digits and three decimals for the minutes. The totals and the chip's code and
// description must not take input, whether read-only or disabled.
TEST_F(ChipGluingEntries, TheBoxesTakeTheirWidths) {
    openFromMenu("stkorvacipy");
    choose("K2026-001");
    for (const char* shown : {"kovol", "kovolpopis", "sit1", "podp1", "odpc1", "rezie1", "pripr1"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    expectLargestNumbers(user, {{"sit0", "99999999", "100000000"},
                                {"podp", "99999999", "100000000"},
                                {"odpc", "99999999", "100000000"},
                                {"rezie0", "9999,999", "10000"},
                                {"pripr", "9999,999", "10000"}});
    user.click("Zavřít");
}

// Recorded before: CI-KARTY 5 and 1, CI-KARTY2 9 (another code), CI-ODPADK 2, CI-ODPADC 3, 7 and 1 minutes.
TEST_F(ChipGluingEntries, TheTotalsTakeTheirExactCodes) {
    // The records are written directly, not through the window, so the test can include a code
    // that only begins like CI-KARTY. The good total is 5 + 1 = 6; matching by the beginning would
    // add the 9 and show 15.
    appendRecords(
        books.unitOf(order), order,
        {.operation = Operation("CI"),
         .measures = {{"CI-KARTY", 5}, {"CI-KARTY2", 9}, {"CI-ODPADK", 2}, {"CI-ODPADC", 3}, {"CI-KARTY", 1}},
         .minutes = {7, 1},
         .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 1), "R")});
    openFromMenu("stkorvacipy");
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "6");
    EXPECT_EQ(user.text("podp1"), "2");
    EXPECT_EQ(user.text("odpc1"), "3");
    EXPECT_EQ(user.text("rezie1"), "7,000");
    EXPECT_EQ(user.text("pripr1"), "1,000");
    user.click("Zavřít");
}

// With the minutes in columns only the rows of CI- count: the 50 + 50 minutes of a lamination are not the
// gluing's.
TEST_F(ChipGluingEntries, WithTimeColumnsTheTotalsTakeOnlyTheGluingsRows) {
    // The switch comes before the records are appended, so that their minutes are written to the
    // columns.
    keepMinutesInColumns();
    const Unit unit = books.unitOf(order);
    appendRecords(unit, order,
                  {.operation = Operation("CI"),
                   .measures = {{"CI-KARTY", 5}},
                   .minutes = {10, 2},
                   .booking = bookingFor(unit, {}, Date(2026, 3, 1), "R")});
    // Were this lamination counted, the boxes would show 60 and 52 instead of 10 and 2.
    appendRecords(unit, order,
                  {.operation = Operation("LA"),
                   .measures = {{"LA-SIT", 1}},
                   .minutes = {50, 50},
                   .booking = bookingFor(unit, {}, Date(2026, 3, 1), "R")});
    openFromMenu("stkorvacipy");
    choose("K2026-001");
    EXPECT_EQ(user.text("rezie1"), "10,000");
    EXPECT_EQ(user.text("pripr1"), "2,000");
    user.click("Zavřít");
}

// A chip in the product's specification that is no stock item: shown without a description, recorded, not issued.
TEST_F(ChipGluingEntries, AChipThatIsNoStockItemIsRecordedButNotIssued) {
    // CIP-NENI is planned on the second order because the first already has CIP-KONT in its
    // specification. No item is added for it, so its description stays empty and the 100 good
    // cards give a record but no stock line.
    plan(second, "CIP-NENI");
    openFromMenu("stkorvacipy");
    choose("K2026-002");
    EXPECT_EQ(user.text("kovol"), "CIP-NENI");
    EXPECT_EQ(user.text("kovolpopis"), "");
    user.retype("sit0", "100").pick("smena", "R").click("Uložit");
    EXPECT_THAT(quantities(second), ElementsAre("CI-KARTY 100"));
    EXPECT_THAT(chipLines(second), IsEmpty());
    user.click("Zavřít");
}

TEST_F(ChipGluingEntries, AnOrderDeletedMeanwhileTakesNothing) {
    openFromMenu("stkorvacipy");
    choose("K2026-001");
    // The figures and the shift are entered while the order still exists, so the save has
    // everything else it asks for and can fail only over the deleted order.
    user.retype("sit0", "20").pick("smena", "R");
    // An assertion that ends the test, since the refusal expected next means nothing if the order
    // is still there.
    ASSERT_TRUE(deletedMeanwhile(books, order));
    expectSaveRefusedWithout(user, order);
    // Both are checked because a save writes records as well as an issue of chips, and a refused
    // one must leave neither behind.
    EXPECT_THAT(records(order), IsEmpty());
    EXPECT_THAT(chipLines(order), IsEmpty());
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
