// Passes of the offset press TI at the order K2026-010: the window's captions and boxes, the totals of the
// order's records and clean-sheet runs, a pass printed on the front alone, the two-sided waste once none is
// free, the minutes in columns and an order deleted meanwhile.

#include "cards/records/operation_records.h"
#include "platform/tables/database.h"
#include "print_plant.h"

#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

struct PrintPassEntries : PrintPlant {
    QStringList wasteLines() const { return items(plastic).filter("ODPADPLAST"); }
};

TEST_F(PrintPassEntries, TheBoxesHaveTheirCaptionsAndWidths) {
    openFromMenu();
    user.click("pripr");
    EXPECT_EQ(user.focus(), "pripr") << "the preparation time takes the focus without an order";
    choose("K2026-010");
    for (const char* caption :
         {"Líc:", "Rub:", "Počítadlo na počátku", "Počítadlo na konci", "Poč.plastů",
          "Jednostraný odpad (v ks)", "Oboustraný odpad (v ks)", "Tisk na čisté šity",
          "Tisk na již potištěné šity", "Počet lícu k sušení", "Počet rubů k sušení",
          "Celekm jednostraný odpad (v ks)", "Celkem oboustraný odpad (v ks)", "Spotřeba plastů líc (čisté)",
          "Spotřeba plastů rub (čisté)", "Doba zpracování (v minutách)", "Doba přípravy (v min.):"})
        user.sees(caption);
    for (const char* shown : {"psity", "zsity", "plic1", "prub1", "podp1", "proz1", "plic2", "prub2"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    EXPECT_EQ(user.text("typtisku"), "Tisk na čisté šity");
    expectLargestNumbers(user, {{"ppocs", "99999999", "100000000"},
                                {"pkons", "99999999", "100000000"},
                                {"zpocs", "99999999", "100000000"},
                                {"zkons", "99999999", "100000000"},
                                {"podp", "99999999", "100000000"},
                                {"proz", "99999999", "100000000"},
                                {"plic", "99999999", "100000000"},
                                {"prub", "99999999", "100000000"},
                                {"rezie0", "99999999,999", "100000000"},
                                {"pripr", "9999,999", "10000"}});
    user.click("Zavřít");
}

// Records: TI-SULIC 4, TI-SURUB 3, TI-ODPAD1 2, TI-ODPAD10 9 (another code), TI-ODPAD2 5. Runs (f, b, w): at
// TI of clean sheets (10, 0, 3) gives the front 7; (0, 8, 2) the back 6; (10, 10, 3) the front 10 - 1 and the
// back 10 - 2; a run over printed sheets and a run at TD count nothing: 16 and 14.
TEST_F(PrintPassEntries, TheTotalsTakeTheirCodesAndTheCleanSheetRuns) {
    const Unit unit = books.unitOf(plastic);
    appendRecords(
        unit, plastic,
        {.operation = Operation("TI"),
         .measures =
             {{"TI-SULIC", 4}, {"TI-SURUB", 3}, {"TI-ODPAD1", 2}, {"TI-ODPAD10", 9}, {"TI-ODPAD2", 5}},
         .booking = bookingFor(unit, {}, Date(2026, 3, 1), "R")});
    const struct {
        const char* location;
        int frontEnd, backEnd, waste;
        const char* by;
    } runs[]{{"TI", 10, 0, 3, "1-NOVAK"},
             {"TI", 0, 8, 2, "1-NOVAK"},
             {"TI", 10, 10, 3, "1-NOVAK"},
             {"TI", 50, 50, 0, "2-NOVAK"},
             {"TD", 50, 50, 0, "1-NOVAK"}};
    for (const auto& run : runs)
        appendPrintRun(unit, plastic,
                       {.location = run.location,
                        .frontStart = 0,
                        .frontEnd = run.frontEnd,
                        .backStart = 0,
                        .backEnd = run.backEnd,
                        .oneSidedWaste = 0,
                        .twoSidedWaste = run.waste,
                        .enteredBy = run.by});
    openFromMenu();
    choose("K2026-010");
    EXPECT_EQ(user.text("plic1"), "4");
    EXPECT_EQ(user.text("prub1"), "3");
    EXPECT_EQ(user.text("podp1"), "2");
    EXPECT_EQ(user.text("proz1"), "5");
    EXPECT_EQ(user.text("plic2"), "16");
    EXPECT_EQ(user.text("prub2"), "14");
    user.click("Zavřít");
}

// Only the front printed, 10 to 210, with a two-sided waste of 3: TI-LIC 197 and no TI-RUB; the net front
// 197. An end counter already typed is not overwritten by its start counter.
TEST_F(PrintPassEntries, APassOnTheFrontAloneCarriesTheWholeTwoSidedWaste) {
    openFromMenu();
    choose("K2026-010");
    user.retype("rezie0", "60").retype("pkons", "210").retype("ppocs", "10").press("TAB");
    EXPECT_EQ(user.text("pkons"), "210");
    EXPECT_EQ(user.text("psity"), "200");
    user.retype("proz", "3").pick("smena", "R").click("Uložit");
    EXPECT_THAT(measures(plastic), UnorderedElementsAre("TI-DOBA 60.0", "TI-LIC 197.0", "TI-ODPAD2 3.0"));
    choose("K2026-010");
    EXPECT_EQ(user.text("plic2"), "197");
    EXPECT_EQ(user.text("prub2"), "0");
    EXPECT_EQ(user.text("proz1"), "3");
    user.click("Zavřít");
}

// The one piece of ODPADPLAST1 free at TI goes out with the first two-sided waste; once none is free, a
// two-sided waste of 2 issues none of it and still takes in 2 of ODPADPLAST2.
TEST_F(PrintPassEntries, TwoSidedWasteIssuesThePlasticWasteOnlyWhileSomeIsFree) {
    openFromMenu();
    choose("K2026-010");
    enter({"0", "200", "0", "0", "0", "1"});
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(wasteLines(),
                ElementsAre("ODPADPLAST1 1.000 1.00 1.00", "ODPADPLAST2 1.000 1.00 1.00 příjem"));
    choose("K2026-010");
    enter({"200", "400", "0", "0", "0", "2"});
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(wasteLines(), ElementsAre("ODPADPLAST1 1.000 1.00 1.00", "ODPADPLAST2 1.000 1.00 1.00 příjem",
                                          "ODPADPLAST2 2.000 1.00 2.00 příjem"));
    user.click("Zavřít");
}

// A pass of 130 fronts and 120 backs, 4 one-sided and 3 two-sided waste, 100 fronts and 90 backs to dry, 60 +
// 10 minutes: the drying rows first, then the minutes, the sheets net of half the two-sided waste each, the
// waste.
TEST_F(PrintPassEntries, TheRecordsOfAPassAreWrittenInTheirOrder) {
    openFromMenu();
    choose("K2026-010");
    enter({"1000", "1130", "500", "620", "4", "3", "100", "90"});
    user.retype("pripr", "10").pick("smena", "R").click("Uložit");
    EXPECT_THAT(measures(plastic),
                ElementsAre("TI-SULIC 100.0", "TI-SURUB 90.0", "TI-DOBA 60.0", "TI-PRIPR 10.0",
                            "TI-LIC 128.5", "TI-RUB 118.5", "TI-ODPAD2 3.0", "TI-ODPAD1 4.0"));
    user.click("Zavřít");
}

struct PrintPassWithTimeColumns : PrintPassEntries {
    PrintPassWithTimeColumns() {
        TableDefinition definition =
            firm.database().definition(books.unitOf(plastic).tableName(vypreb::table));
        for (const char* column : {"DOBA", "PRIPR"})
            definition.fields.push_back(FieldDefinition::parse(column, "N 8,0"));
        firm.database().alter(definition);
    }
};

// Backs put to drying alone: TI-SURUB is the first of the drying rows and carries the 60 + 10 minutes.
TEST_F(PrintPassWithTimeColumns, TheFirstDryingRowCarriesTheMinutes) {
    openFromMenu();
    choose("K2026-010");
    enter({"0", "100", "0", "90", "0", "0", "0", "5"});
    user.retype("pripr", "10").pick("smena", "R").click("Uložit");
    QStringList rows;
    for (const Record& row : books.unitOf(plastic).open(vypreb::table).all())
        rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0) + " " +
                    row.value("DOBA").as<Decimal>().toString(0) + "+" +
                    row.value("PRIPR").as<Decimal>().toString(0);
    EXPECT_THAT(rows, ElementsAre("TI-SURUB 5 60+10", "TI-LIC 100 0+0", "TI-RUB 90 0+0"));
    user.click("Zavřít");
}

TEST_F(PrintPassEntries, AnOrderDeletedMeanwhileTakesNothing) {
    openFromMenu();
    choose("K2026-010");
    enter({"0", "200", "0", "0"});
    user.pick("smena", "R");
    ASSERT_TRUE(deletedMeanwhile(books, plastic));
    expectSaveRefusedWithout(user, plastic);
    EXPECT_THAT(measures(plastic), IsEmpty());
    EXPECT_THAT(runs(plastic), IsEmpty());
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
