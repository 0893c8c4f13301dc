// The extruder's page at its edges, in a firm made from the sample wire works: the grid as it starts, a
// first line that is not saved, the grid started again after a save, and the hours that NULEXTR clears.

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/vykazy.h"
#include "shift_statements.h"
#include "support/offered_rights.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

/// The sample firm's extruder plant EXTR, which pays by the piece (0.55 Kč a kg of its products).
class ExtruderPageEdges : public ShiftStatements {
protected:
    void open() { openShift("EXTR", "Marek Jiří"); }
};

// Twenty lines under the eight columns in their order, each with the cube count 2. Moving between the
// columns of one line tells no wage; leaving the line does.
TEST_F(ExtruderPageEdges, TheGridStartsWithTwentyLinesOfTwoCubes) {
    open();
    EXPECT_EQ(user.headers("seznam"), (QStringList{"Průměr vstupu", "Provedení", "Granulát", "Průměr jádra",
                                                   "Vnější průměr", "Množství", "Stroj", "Kostky"}));
    EXPECT_EQ(user.rows("seznam").size(), 20u);
    for (const QString& cubes : user.column("seznam", "Kostky"))
        EXPECT_EQ(cubes.trimmed(), "2");
    extrude(0, "3,6", "100");
    user.clickCell("seznam", 0, "Průměr vstupu");
    EXPECT_FALSE(user.isAsked("Úkolový výdělek činí")) << "within the line";
    user.clickCell("seznam", 1, "Průměr vstupu").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("55,00 Kč"));
    user.press("ENTER");
}

// Line 1 has 100 kg on E1 and no diameters, line 2 a whole wire of 100 kg: the wage asked is 2 × 100 × 0.55
// = 110,00 Kč, but only line 2 is saved.
TEST_F(ExtruderPageEdges, ALineWithoutDiametersCountsInTheWageButIsNotSaved) {
    open();
    cell(0, "Množství", "100");
    choose(0, "Stroj", "stroj", "E1");
    extrude(1, "3,6", "100");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("110,00 Kč"));
    user.click("OK");
    while (user.isAsked("nemá skladovou kartu"))
        user.click("OK");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(100));
}

// The shift's hours are stored once, on the first row saved: with line 1 not saved they go to the row of
// line 2 rather than being lost, and the page keeps them.
TEST_F(ExtruderPageEdges, AnUnsavedFirstLinePutsTheHoursOnTheFirstSavedRow) {
    open();
    cell(0, "Množství", "100");
    extrude(1, "3,6", "100");
    user.retype("mu", "7,5");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::muh], Decimal(75) / 10);
    EXPECT_EQ(user.text("mu"), "7,50");
}

// After a save the grid starts again as a new statement does, with 2 cubes on every line: a next line typed
// without touching the count is stored and priced with the count a fresh grid gives, never with 0 cubes,
// which no extruded wire has. Its code still begins with E.
TEST_F(ExtruderPageEdges, TheBlankGridAfterASaveStartsAgainWithTwoCubes) {
    open();
    extrude(0, "3,6", "100");
    save();
    for (const QString& cubes : user.column("seznam", "Kostky"))
        EXPECT_EQ(cubes.trimmed(), "2") << cubes.toStdString();
    extrude(0, "3,6", "50");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][vykazy::okod], "E0360X0300PEZN");
    EXPECT_EQ(rows[1][vykazy::pruvlakm1], Decimal(2));
}

// With NULEXTR the shift's hours are 0 again after a save; the row keeps them.
TEST_F(ExtruderPageEdges, NulextrClearsTheHoursAfterASave) {
    grantOffered(shell, "NULEXTR", true, {.module = "VY"});
    open();
    extrude(0, "3,6", "100");
    user.retype("mu", "7,5").retype("pc", "1");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::muh], Decimal(75) / 10);
    EXPECT_EQ(rows[0][vykazy::pch], Decimal(1));
    for (const char* box : {"mu", "mc", "pu", "pc"})
        EXPECT_EQ(user.text(box), "0,00") << box;
}

// A granulate whose code is written in small letters, Gpv, 200 kg at 01: coating the 3.00 mm core of ZN into
// 3.60 mm with it makes the code in capitals, E0360X0300PVZN, a card of its own, while the batch text keeps
// the granulate's code as it is.
TEST_F(ExtruderPageEdges, AGranulateInSmallLettersMakesACodeInCapitals) {
    books->addItem("Gpv", {{skcisl::popis, "Granulát PV"}, {skcisl::mjedn, "kg"}});
    books->write("FP", {{.kod = "Gpv", .mnoz = 200, .price = 40}});
    open();
    cell(0, "Průměr vstupu", "3");
    choose(0, "Provedení", "jakost", "ZN");
    choose(0, "Granulát", "granule", "Gpv");
    cell(0, "Průměr jádra", "3");
    cell(0, "Vnější průměr", "3,6");
    cell(0, "Množství", "100");
    choose(0, "Stroj", "stroj", "E1");
    save();
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][vykazy::okod], "E0360X0300PVZN");
    EXPECT_EQ(rows[0].padded(vykazy::oscislo).left(22), QString("Gpv").leftJustified(20) + "ZN");
    EXPECT_TRUE(books->unit("SK").open(skcisl::table, "kod").seek("E0360X0300PVZN"));
}

} // namespace
} // namespace tavelorn
