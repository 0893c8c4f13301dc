// The extruder's page at its edges, in a firm made from the sample wire works: the grid as it starts, a
// first line that is not saved, the grid started again after a save, the hours that NULEXTR clears, and a
// reopened line whose order is left open for editing.

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vykazy.h"
#include "platform/files/files.h"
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

// An outer diameter equal to the core's would leave no coat: the save says which line and writes nothing,
// not even the good line 2, and the grid keeps both lines.
TEST_F(ExtruderPageEdges, AnOuterDiameterNoGreaterThanTheCoreIsRefused) {
    open();
    extrude(0, "3", "100");
    extrude(1, "3,6", "50");
    user.pressAccessKey("Uložit");
    for (int asked = 0; asked < 3 && user.isAsked("Úkolový výdělek činí"); ++asked)
        user.click("OK");
    user.sees("Řádek 1: vnější průměr musí být větší než průměr jádra.").press("ENTER");
    while (user.isAsked("nemá skladovou kartu"))
        user.click("OK");
    EXPECT_TRUE(statements().empty());
    EXPECT_EQ(user.column("seznam", "Množství")[0].trimmed(), "100");
    EXPECT_EQ(user.column("seznam", "Množství")[1].trimmed(), "50");
}

// 20 000 kg at 0.55 Kč are 11 000 Kč: more than the four places of the amount's picture, and the question
// still shows the whole amount rather than one the user cannot read.
TEST_F(ExtruderPageEdges, AWageOfTenThousandOrMoreIsShownWhole) {
    open();
    extrude(0, "3,6", "20000");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("11000,00 Kč")) << user.notices().join(" | ").toStdString();
    user.click("Zrušit");
    EXPECT_TRUE(statements().empty());
}

// The extruder's save hands the price function the plant, the shift, the worker, the line's machine, the
// cube count's digit followed by the output code, and the date; leaving a line hands it the plant, the
// machine, the output code, the empty speed as two blanks, false and the date. The price file answers 1 Kč
// to the save's order and 0.50 Kč to the line's, so 100 kg are told as 50,00 Kč on leaving and 100,00 Kč
// at the save.
TEST_F(ExtruderPageEdges, TheSaveAndTheLineHandThePriceTheirOwnArguments) {
    writeBytes(session().firm().folder() + "QVTCENY.PRG",
               QByteArray(R"(FUNCTION urci_qvt_cenu(a1, a2, a3, a4, a5, a6)
    IF VARTYPE(a5) == "C"
        IF a1 == "EXTR" .AND. ALLTRIM(a2) == "R" .AND. SUBSTR(a3, 1, 5) == "Marek" .AND. a4 == "E1" .AND. SUBSTR(a5, 1, 1) == "2" .AND. LEN(ALLTRIM(a5)) > 1 .AND. a6 == {^2026-03-02}
            RETURN 1
        ENDIF
        RETURN 0
    ENDIF
    IF a1 == "EXTR" .AND. a2 == "E1" .AND. LEN(ALLTRIM(a3)) > 0 .AND. a4 == "  " .AND. LEN(a4) == 2 .AND. a5 == .F. .AND. a6 == {^2026-03-02}
        RETURN 0.5
    ENDIF
RETURN 0
)"));
    open();
    extrude(0, "3,6", "100");
    user.clickCell("seznam", 1, "Průměr vstupu").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("50,00 Kč"));
    user.press("ENTER");
    user.pressAccessKey("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("100,00 Kč"));
    user.click("Zrušit");
    EXPECT_TRUE(statements().empty());
}

// 100 kg saved, reopened and raised to 150 kg: the row says 150, and the line's order comes up in its own
// window, taken for editing and still as it was stored (100 kg, its items untouched) for the user to go on
// with; the statement's window has closed.
TEST_F(ExtruderPageEdges, AReopenedLineLeavesItsOrderOpenInEditing) {
    open();
    extrude(0, "3,6", "100");
    save();
    ASSERT_EQ(statements().size(), 1u);
    const DocumentNumber order = statements()[0][vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    const std::vector<Record> items = books->lines(order);
    user.closeWindow();
    user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("EXTR"), Value(1)}); });
    cell(0, "Množství", "150");
    save();
    ASSERT_EQ(statements().size(), 1u);
    EXPECT_EQ(statements()[0][vykazy::omnoz], Decimal(150));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    EXPECT_THAT(user.title().toStdString(), testing::HasSubstr(order.text().toStdString()));
    EXPECT_TRUE(user.isVisible("zrus")) << "taken for editing";
    EXPECT_EQ(books->header(order)[sypohb::kssest], Decimal(100));
    const std::vector<Record> now = books->lines(order);
    ASSERT_EQ(now.size(), items.size());
    for (size_t at = 0; at < items.size(); ++at) {
        EXPECT_EQ(now[at][skpzhb::kod], items[at][skpzhb::kod]);
        EXPECT_EQ(now[at][skpzhb::mnoz], items[at][skpzhb::mnoz]);
        EXPECT_EQ(now[at][skpzhb::mnpovo], items[at][skpzhb::mnpovo]);
    }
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
