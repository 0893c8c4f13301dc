// The annealing plant's page: coils of a program's run, each saved as a statement of `zihani` and an order
// that issues the coil and receives it annealed.

#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "plant_pages.h"
#include "wire/statements/annealing_page.h"
#include "wire/statements/material_lists.h"

namespace tavelorn {
namespace {

inline const QString coil = "K0250N0800ABP";
inline const QString coilBatch = "C9D       |  |  |HL|";

/// 500 kg of a semi-product coil 2.50 mm in one batch, and the annealing program P1 of plant ZIH1 marking
/// its coils "ZA".
class Annealing : public PlantPages {
protected:
    Annealing() {
        Database& firm = session().firm();
        firm.open(druhy::table.text()).insert({{druhy::druh, "K"}, {druhy::popis, "Kruh"}});
        firm.open(programy::table.text())
            .insert({{programy::program, "P1"},
                     {programy::popis, "Měkké žíhání"},
                     {programy::provoz, "ZIH1"},
                     {programy::typ, "ZA"}});
        books->addItem(coil, {{skcisl::serno, true},
                              {skcisl::nunisc, true},
                              {skcisl::mjedn, "kg"},
                              {skcisl::popis, "Kruh 2,50 AB"}});
        addRod(coil, coilBatch, 500);
    }

    void enterCoil(int row, const QString& weight, const QString& diameter = "2,5") {
        user.clickCell("seznam", row, "Typ").pick("druh", "K");
        user.clickCell("seznam", row, "Průměr").press("CTRL+A").type(diameter);
        user.clickCell("seznam", row, "Návin").pick("navin", "N0800ABP");
        user.clickCell("seznam", row, "Provedení").pick("provedeni", readableBatch(coilBatch));
        user.clickCell("seznam", row, "Množství").press("CTRL+A").type(weight);
        user.clickCell("seznam", row, "kusy");
        // More than the batch holds is only a warning while typing.
        if (user.isAsked("Uvedené množství není k dispozici"))
            user.press("ENTER");
        user.press("CTRL+A").type("1");
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        for (const Record& row : openTable(zihani::table).all())
            rows.push_back(row);
        return rows;
    }
};

// Two coils of 300 and 150 kg: each loses its semi-product mark, its text takes the program's mark at 15
// and 16, and a new card for the annealed coil takes the input's description.
TEST_F(Annealing, EachCoilIsAnnealedUnderItsCodeWithoutTheMark) {
    open();
    header("ZIH1");
    user.pick("zihani.program", "P1");
    enterCoil(0, "300");
    enterCoil(1, "150");
    user.picture(inRunFolder("annealing.png"));
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    const Decimal weights[] = {300, 150};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row][zihani::ikod], coil);
        EXPECT_EQ(rows[row][zihani::iscislo], coilBatch);
        EXPECT_EQ(rows[row][zihani::oscislo], "C9D       |  |ZA|HL|");
        EXPECT_EQ(rows[row][zihani::program], "P1");
        EXPECT_EQ(rows[row][zihani::omnoz], weights[row]);
        EXPECT_EQ(rows[row][zihani::odist], Decimal(1));
        EXPECT_EQ(rows[row][zihani::id], Decimal(row + 1));
        const DocumentNumber order = rows[row][zihani::doklad];
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(books->header(order)[sypohb::kodsest], "K0250N0800AB");
        EXPECT_EQ(books->header(order)[sypohb::vcislo], "C9D       |  |ZA|HL|");
    }
    EXPECT_EQ(books->stock(coil), Decimal(50));
    EXPECT_EQ(books->stock("K0250N0800AB"), Decimal(450));
    Cursor cards = openTable(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("K0250N0800AB"));
    EXPECT_EQ(cards[skcisl::popis], "Kruh 2,50 AB");
    EXPECT_EQ(cards[skcisl::kodz], "VYROBE");
    // Ready for the next run: the grid empty, the program kept.
    EXPECT_EQ(user.column("seznam", "Množství")[0], "0,000");
    EXPECT_EQ(user.text("zihani.program"), "P1");

    // "<" loads the last coil; a correction rewrites its row only, the order stays, and the window closes.
    user.click("<");
    EXPECT_EQ(user.column("seznam", "Množství")[0], "150,000");
    user.clickCell("seznam", 0, "Množství").press("CTRL+A").type("140");
    // The batch list was not opened again, so nothing counts as available; a correction keeps its order.
    user.click("Uložit").sees("Uvedené množství není k dispozici").press("ENTER");
    EXPECT_EQ(statements().size(), 2u);
    EXPECT_EQ(statements()[1][zihani::omnoz], Decimal(140));
    EXPECT_EQ(statements()[1][zihani::doklad], rows[1][zihani::doklad]);
    EXPECT_EQ(books->stock("K0250N0800AB"), Decimal(450));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// Without a program, the mark is "Z ".
TEST_F(Annealing, WithoutAProgramTheMarkIsZ) {
    EXPECT_EQ(AnnealingPage::annealedMark("ZIH1", ""), "Z ");
    EXPECT_EQ(AnnealingPage::annealedMark("ZIH1", "P9"), "Z ");
    EXPECT_EQ(AnnealingPage::annealedMark("ZIH1", "P1"), "ZA");
    EXPECT_EQ(AnnealingPage::outputSerial("C9D       |  |  |HL|12345678901", "Z "), "C9D       |  |Z |HL|");
    EXPECT_EQ(AnnealingPage::outputCode("K0250N0800ABP"), "K0250N0800AB");
    EXPECT_EQ(AnnealingPage::outputCode(rod), rod);
}

// The grid's diameter goes to 999: 999,5 is refused with the range and the cell keeps the focus, and no
// minus sign is taken.
TEST_F(Annealing, TheDiameterKeepsToItsRange) {
    open();
    header("ZIH1");
    const qsizetype earlier = user.notices().size();
    user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type("999,5").press("TAB");
    EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od 0 do 999").isEmpty());
    EXPECT_EQ(user.focus(), "prumer");
    user.press("CTRL+A").type("-1").press("TAB");
    EXPECT_FALSE(user.column("seznam", "Průměr")[0].startsWith('-'))
        << user.column("seznam", "Průměr")[0].toStdString();
}

// An empty date, a diameter of 100 mm, more than the batch holds: told, nothing written, the grid kept.
TEST_F(Annealing, BadInputIsToldAndWritesNothing) {
    const RefusedSave cases[] = {
        {"ZIH1", "", "2,5", "300", "Je třeba zadat datum"},
        {"ZIH1", "2.3.2026", "100", "300", "Průměr musí být menší než 100 mm."},
        {"ZIH1", "2.3.2026", "2,5", "500,5", "Uvedené množství není k dispozici"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told.toStdString());
        open();
        header(each.plant, each.date);
        enterCoil(0, each.weight, "2,5");
        if (each.diameter != u"2,5")
            user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type(each.diameter);
        saveRefused(each.told);
        EXPECT_EQ(rowsOf(zihani::table), 0);
        EXPECT_NE(user.column("seznam", "Množství")[0], "0,000");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
    EXPECT_EQ(books->stock(coil), Decimal(500));
}

// Two coils of one batch take together no more than it holds: 300 and 250 kg of 500.
TEST_F(Annealing, CoilsOfOneBatchShareIt) {
    open();
    header("ZIH1");
    enterCoil(0, "300");
    enterCoil(1, "250");
    user.click("Uložit").sees("Uvedené množství není k dispozici").press("ENTER");
    EXPECT_EQ(rowsOf(zihani::table), 0);
    EXPECT_EQ(books->stock(coil), Decimal(500));
}

} // namespace
} // namespace tavelorn
