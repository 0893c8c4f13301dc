// The annealing page at its edges: its grid and program list, the checks of a coil row, the rows a save
// passes over, and browsing a plant that has annealed nothing yet.

#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "plant_pages.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/statement_rows.h"

namespace tavelorn {
namespace {

const QString coil = "K0250N0800ABP";
const QString coilBatch = "C9D       |  |  |HL|";
const QString otherBatch = "C9E       |  |  |HL|";

/// A semi-product coil 2.50 mm in two batches, 500 and 200 kg; the programs P1 ("ZA") and P0 of plant ZIH1
/// and P9 of another plant; ZIH1 pays by the piece.
class AnnealingPageEdges : public PlantPages {
protected:
    AnnealingPageEdges() {
        Database& firm = session().firm();
        firm.open(druhy::table.text()).insert({{druhy::druh, "K"}, {druhy::popis, "Kruh"}});
        for (const auto& [program, plant, typ] :
             {std::tuple{"P1", "ZIH1", "ZA"}, std::tuple{"P9", "ZN1", "ZB"}, std::tuple{"P0", "ZIH1", ""}})
            firm.open(programy::table.text())
                .insert({{programy::program, program},
                         {programy::popis, "Program " + QString(program)},
                         {programy::provoz, plant},
                         {programy::typ, typ}});
        books->addItem(coil, {{skcisl::serno, true},
                              {skcisl::nunisc, true},
                              {skcisl::mjedn, "kg"},
                              {skcisl::popis, "Kruh 2,50 AB"}});
        addRod(coil, coilBatch, 500);
        addRod(coil, otherBatch, 200);
        Cursor plants = firm.open(provozy::table.text(), "provoz");
        EXPECT_TRUE(plants.seek("ZIH1"));
        plants.update({{provozy::typrez, "1"}});
    }

    void coilOf(int row, const QString& diameter = "2,5") {
        user.clickCell("seznam", row, "Typ").pick("druh", "K");
        user.clickCell("seznam", row, "Průměr").press("CTRL+A").type(diameter);
        user.clickCell("seznam", row, "Návin").pick("navin", "N0800ABP");
    }

    void weigh(int row, const QString& weight) {
        user.clickCell("seznam", row, "Množství").press("CTRL+A").type(weight);
        user.clickCell("seznam", row, "kusy");
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        for (const Record& row : openTable(zihani::table).all())
            rows.push_back(row);
        return rows;
    }
};

// Ten coil rows under the ten columns; the programs offered are the plant's own, in the order of their codes.
TEST_F(AnnealingPageEdges, TheGridAndTheProgramListBelongToThePlant) {
    open();
    header("ZIH1");
    EXPECT_EQ(user.headers("seznam"),
              (QStringList{"Typ", "Průměr", "Jakost", "Návin", "Provedení", "Množství", "kusy", "Č. zakázky",
                           "K dispozici", "Možnost"}));
    EXPECT_EQ(user.rows("seznam").size(), 10u);
    user.click("zihani.program");
    QStringList programs;
    for (const QStringList& row : user.rows("zihani.program"))
        programs << row.value(0).trimmed();
    user.press("ESC");
    EXPECT_EQ(programs, (QStringList{"P0", "P1"}));
}

// 600 kg of the 500 of one
// batch, within the code's 700, asks whether to draw on another; 800 kg are not there at all; a weight
// without a batch is told; the empty batch entry is told as nothing there. What was entered stays every time.
TEST_F(AnnealingPageEdges, EachCoilCheckTellsAndKeepsWhatWasEntered) {
    open();
    header("ZIH1");
    coilOf(0);
    user.clickCell("seznam", 0, "Provedení").pick("provedeni", readableBatch(coilBatch));
    user.clickCell("seznam", 0, "Č. zakázky");
    EXPECT_EQ(user.column("seznam", "K dispozici")[0], "500,000");
    EXPECT_EQ(user.column("seznam", "Možnost")[0], "700,000");
    weigh(0, "600");
    user.sees("Uvedené množství není pro dané provedení k dispozici");
    EXPECT_TRUE(user.isAsked("Chcete čerpat jiné provedení?"));
    user.click("Zrušit");
    EXPECT_EQ(user.column("seznam", "Množství")[0], "600,000");
    weigh(0, "800");
    user.sees("Uvedené množství není k dispozici").press("ENTER");
    EXPECT_EQ(user.column("seznam", "Množství")[0], "800,000");

    coilOf(1);
    weigh(1, "100");
    user.sees("Pozor není uvedena specifikace vstupního materiálu").press("ENTER");
    EXPECT_EQ(user.column("seznam", "Množství")[1], "100,000");

    coilOf(2);
    // The list drops down on the click; its first, empty entry is taken.
    user.clickCell("seznam", 2, "Provedení").press("HOME").press("ENTER");
    if (!user.isAsked("Uvedený materiál"))
        user.clickCell("seznam", 2, "Č. zakázky");
    user.sees("Uvedený materiál není k dispozici").press("ENTER");
}

// Two coils of 100 and 150 kg, and a third row with a weight and no diameter: two statements and two orders,
// no wage asked though the plant pays by the piece; the grid emptied, ten rows still; the order number
// cleared, the program kept.
TEST_F(AnnealingPageEdges, ARowWithoutADiameterIsPassedOverAndEmptied) {
    open();
    header("ZIH1");
    user.retype("zakazka", "Z1");
    user.pick("zihani.program", "P1");
    for (const auto& [row, weight] : {std::pair{0, "100"}, std::pair{1, "150"}}) {
        coilOf(row);
        user.clickCell("seznam", row, "Provedení").pick("provedeni", readableBatch(coilBatch));
        weigh(row, weight);
    }
    weigh(2, "50");
    while (user.isAsked("Pozor není uvedena specifikace"))
        user.press("ENTER");
    user.click("Uložit");
    EXPECT_FALSE(user.isAsked("Úkolový výdělek"));
    while (user.isAsked("Pozor není uvedena specifikace"))
        user.press("ENTER");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][zihani::omnoz], Decimal(100));
    EXPECT_EQ(rows[1][zihani::omnoz], Decimal(150));
    EXPECT_EQ(rows[0][zihani::zakazka], "Z1");
    for (const Record& row : rows)
        EXPECT_FALSE(row[zihani::doklad].isEmpty());
    EXPECT_EQ(books->stock(coil), Decimal(450));
    EXPECT_EQ(user.rows("seznam").size(), 10u);
    EXPECT_EQ(user.column("seznam", "Množství")[2], "0,000");
    EXPECT_EQ(user.text("zakazka"), "");
    EXPECT_EQ(user.text("zihani.program"), "P1");
}

// Under P0, whose mark is empty, the coil's text takes "Z " at 15 and 16.
TEST_F(AnnealingPageEdges, AProgramWithAnEmptyMarkMarksZ) {
    open();
    header("ZIH1");
    user.pick("zihani.program", "P0");
    coilOf(0);
    user.clickCell("seznam", 0, "Provedení").pick("provedeni", readableBatch(coilBatch));
    weigh(0, "100");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][zihani::oscislo], "C9D       |  |Z |HL|");
    EXPECT_EQ(rows[0][zihani::program], "P0");
    const DocumentNumber order = rows[0][zihani::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->header(order)[sypohb::vcislo], "C9D       |  |Z |HL|");
}

// A coil whose batch was never chosen is issued with nothing of it at hand: the serial-number window asks for
// its whole 50 kg, and closed without a pick it leaves them ordered and nothing permitted; its texts carry
// nothing but the mark.
TEST_F(AnnealingPageEdges, ACoilWithoutABatchIsOrderedWhole) {
    open();
    header("ZIH1");
    user.pick("zihani.program", "P1");
    coilOf(0);
    weigh(0, "50");
    user.sees("Pozor není uvedena specifikace vstupního materiálu").press("ENTER");
    // Told again as "Uložit" is pressed, the user presses it once more.
    user.click("Uložit");
    if (user.isAsked("Pozor není uvedena specifikace")) {
        user.press("ENTER");
        user.click("Uložit");
    }
    while (user.isAsked("Pozor není uvedena specifikace"))
        user.press("ENTER");
    EXPECT_EQ(user.title(), "Sériová čísla");
    if (user.title() == u"Sériová čísla") {
        EXPECT_EQ(user.text("sczbmn"), "50,000");
        user.click("Skonči");
        if (user.isAsked("Sériová čísla nepokrývají"))
            user.press("ENTER");
    }
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][zihani::iscislo], "");
    EXPECT_EQ(rows[0][zihani::oscislo], QString(14, ' ') + "ZA");
    const DocumentNumber order = rows[0][zihani::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->request(order, 0)[skpzhb::mnpovo], Decimal(0));
    EXPECT_EQ(books->request(order, 0)[skpzhb::mnobje], Decimal(50));
    EXPECT_EQ(books->stock(coil), Decimal(700));
}

// A plant that has annealed nothing yet, though a statement of another kind names it: "<" loads nothing, ">"
// stays disabled and "Zrušit" hidden.
TEST_F(AnnealingPageEdges, BrowsingAPlantWithoutAnnealingsLoadsNothing) {
    writeStatement(
        1, 0, {{vykazy::provoz, "ZIH1"}, {vykazy::datum, Date(2026, 3, 1)}, {vykazy::omnoz, Decimal(5)}});
    open();
    user.pick("provoz", "ZIH1");
    EXPECT_FALSE(user.isAsked("Poslední zadaný výkaz"));
    user.click("<");
    EXPECT_FALSE(user.isEnabled(">"));
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_EQ(user.rows("seznam").size(), 10u);
    EXPECT_EQ(user.column("seznam", "Množství")[0], "0,000");
}

// A coil of 100 kg annealed, then loaded by "<" and saved with 120 kg: its one statement row is rewritten
// with 120 under the same order, no order is made or changed (the stock stays as the first save left it),
// and the window closes.
TEST_F(AnnealingPageEdges, ALoadedStatementSavedAgainRewritesItsRowAndLeavesItsOrder) {
    open();
    header("ZIH1");
    user.pick("zihani.program", "P1");
    coilOf(0);
    user.clickCell("seznam", 0, "Provedení").pick("provedeni", readableBatch(coilBatch));
    weigh(0, "100");
    user.click("Uložit");
    std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    const DocumentNumber order = rows[0][zihani::doklad];
    ASSERT_FALSE(order.isEmpty());
    const Decimal stock = books->stock(coil);
    const int lines = int(books->lines(order).size());

    user.click("<");
    ASSERT_EQ(user.column("seznam", "Množství")[0], "100,000");
    weigh(0, "120");
    while (user.isAsked("k dispozici"))
        user.click("OK");
    user.click("Uložit");
    rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][zihani::omnoz], Decimal(120));
    EXPECT_EQ(DocumentNumber(rows[0][zihani::doklad]), order);
    EXPECT_EQ(books->stock(coil), stock);
    EXPECT_EQ(int(books->lines(order).size()), lines);
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

} // namespace
} // namespace tavelorn
