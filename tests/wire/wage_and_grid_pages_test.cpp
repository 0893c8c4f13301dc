// The wage page and the single-plant grid: what a shift's foreman saves on them, and a saved shift corrected.

#include "handles/rychlosti.h"
#include "handles/skpzhb.h"
#include "handles/stroje.h"
#include "handles/sypohb.h"
#include "handles/varianty.h"
#include "plant_pages.h"
#include "platform/files/files.h"
#include "support/offered_rights.h"
#include "wire/statements/material_lists.h"

namespace tavelorn {
namespace {

/// Plant NP1 keeps wages; KL1 draws several rods a shift on machine S1 into coils of kind T.
class ShiftPages : public PlantPages {
protected:
    ShiftPages() {
        Database& firm = session().firm();
        for (const auto& [code, type] : {std::pair{"NP1", 6}, std::pair{"KL1", 7}})
            firm.open(provozy::table.text())
                .insert({{provozy::provoz, code},
                         {provozy::popis, "Provoz " + QString(code)},
                         {provozy::prtyp, type},
                         {provozy::vyjednno, "VY01"},
                         {provozy::lokace, "01"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
        firm.open(stroje::table.text()).insert({{stroje::stroj, "S1"}, {stroje::provoz, "KL1"}});
    }

    /// A grid row: the rod drawn into a coil of the diameter, with the weight.
    void enterRow(int row, const QString& diameter, const QString& weight, bool withKind = true) {
        if (withKind)
            user.clickCell("seznam", row, "Typ").pick("druh", "T");
        user.clickCell("seznam", row, "Průměr").press("CTRL+A").type("5,5");
        user.clickCell("seznam", row, "Návin/délka").pick("navin", "N0800");
        user.clickCell("seznam", row, "Množství").press("CTRL+A").type(weight);
        user.clickCell("seznam", row, "Provedení").pick("jakost", readableBatch("V|C9D|" + rodBatch));
        user.clickCell("seznam", row, "Výst.průměr").press("CTRL+A").type(diameter);
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        for (const Record& row : openTable(vykazy::table).all())
            rows.push_back(row);
        return rows;
    }
};

// Each save is a row of its own; the kind of work and its rate stay for the next worker, the hours do not.
TEST_F(ShiftPages, TheWagePageWritesTheHoursAndHowTheyArePaid) {
    open();
    header("NP1");
    user.retype("iscislo", "Údržba strojů").retype("mc", "7,5").retype("pc", "1");
    user.click("pruvlakm1").press("RIGHT", "RIGHT").retype("castka", "1250");
    user.picture(inRunFolder("wages.png"));
    user.click("Uložit");
    user.click("pruvlakm1").press("LEFT", "LEFT");
    user.click("Uložit");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][vykazy::iscislo], "Údržba strojů");
    EXPECT_EQ(rows[0][vykazy::mch], Decimal(75) / 10);
    EXPECT_EQ(rows[0][vykazy::pch], Decimal(1));
    EXPECT_EQ(rows[0][vykazy::pruvlakm1], Decimal(3));
    EXPECT_EQ(rows[0][vykazy::odist], Decimal(1250));
    EXPECT_TRUE(rows[0][vykazy::doklad].isEmpty());
    // The amount stays stored under a fixed rate, and the hours began again at 0.
    EXPECT_EQ(rows[1][vykazy::iscislo], "Údržba strojů");
    EXPECT_EQ(rows[1][vykazy::mch], Decimal(0));
    EXPECT_EQ(rows[1][vykazy::pruvlakm1], Decimal(1));
    EXPECT_EQ(rows[1][vykazy::odist], Decimal(1250));
    EXPECT_FALSE(user.isEnabled("castka"));

    // Loaded by "<", corrected, saved: its own row, and the window closes.
    user.click("<").retype("mc", "6");
    user.click("Uložit");
    EXPECT_EQ(statements().size(), 2u);
    EXPECT_EQ(statements()[1][vykazy::mch], Decimal(6));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// A wage is the worker's: the machine chosen in the header is not written on the row, new or corrected.
TEST_F(ShiftPages, TheWageRowKeepsNoMachine) {
    session().firm().open(stroje::table.text()).insert({{stroje::stroj, "S2"}, {stroje::provoz, "NP1"}});
    open();
    header("NP1");
    user.pick("stroj", "S2");
    user.retype("iscislo", "Údržba").retype("mc", "4");
    user.click("Uložit");
    ASSERT_EQ(statements().size(), 1u);
    EXPECT_EQ(statements()[0][vykazy::stroj], "");
    EXPECT_EQ(statements()[0][vykazy::tazec], user.text("tazec")) << "the header's worker is written";

    user.click("<").pick("stroj", "S2").retype("mc", "5");
    user.click("Uložit");
    ASSERT_EQ(statements().size(), 1u);
    EXPECT_EQ(statements()[0][vykazy::mch], 5_d);
    EXPECT_EQ(statements()[0][vykazy::stroj], "");
}

TEST_F(ShiftPages, TheWagePageRefusesAShiftWithoutDateOrPlantOrOfMoreHours) {
    // The second leaves the header as it opened, with the working day, and so is not asked about on leaving.
    for (const auto& [plant, date, told, entered] :
         {std::tuple{"NP1", "", "Je třeba zadat datum", true},
          std::tuple{"", "2.3.2026", "Je třeba zadat provoz", false}}) {
        open();
        header(plant, date);
        user.click("Uložit").sees(told).press("ENTER");
        EXPECT_EQ(rowsOf(vykazy::table), 0);
        user.closeWindow();
        if (entered)
            user.sees("Změny nejsou uloženy").click("OK");
    }
    // A shift has no more than 24 hours: the field keeps the focus and nothing is saved.
    open();
    header("NP1");
    user.retype("pc", "25").click("Uložit");
    EXPECT_EQ(user.focus(), "pc");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
}

// Three rods drawn in one shift: three statements, each with its own order, the hours on the first only.
TEST_F(ShiftPages, TheGridSavesEachRowWithItsOrder) {
    open();
    header("KL1");
    user.pick("stroj", "S1");
    enterRow(0, "2,5", "300");
    enterRow(1, "3", "200");
    enterRow(2, "3,5", "100");
    user.retype("mu", "7,5");
    user.picture(inRunFolder("grid.png"));
    user.click("Uložit");
    for (int card = 0; card < 3; ++card)
        user.sees("nemá skladovou kartu").click("OK");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 3u);
    const QString outputs[] = {"T0250N0800", "T0300N0800", "T0350N0800"};
    const Decimal weights[] = {300, 200, 100};
    std::set<QString> orders;
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows[row][vykazy::ikod], rod);
        EXPECT_EQ(rows[row][vykazy::iscislo], rodBatch.trimmed());
        EXPECT_EQ(rows[row][vykazy::okod], outputs[row]);
        EXPECT_EQ(rows[row][vykazy::omnoz], weights[row]);
        EXPECT_EQ(rows[row][vykazy::stroj], "S1");
        EXPECT_EQ(rows[row][vykazy::muh], row == 0 ? Decimal(75) / 10 : Decimal());
        const DocumentNumber order = rows[row][vykazy::doklad];
        ASSERT_FALSE(order.isEmpty());
        orders.insert(order.text());
        EXPECT_EQ(books->header(order)[sypohb::kodsest], outputs[row]);
        EXPECT_EQ(books->stock(outputs[row]), weights[row]);
    }
    EXPECT_EQ(orders.size(), 3u);
    EXPECT_EQ(books->stock(rod), Decimal(400));
    // The grid is empty for the next rows; the hours stay.
    EXPECT_EQ(user.column("seznam", "Množství")[0], "0,000");
    EXPECT_EQ(user.text("mu"), "7,50");
}

// The shift loaded again: a row rewrites its own statement and corrects its order, also a row whose order
// never came to be, and nothing is appended.
TEST_F(ShiftPages, ALoadedShiftRewritesItsOwnStatements) {
    open();
    header("KL1");
    enterRow(0, "2,5", "300");
    enterRow(1, "3", "200");
    user.click("Uložit");
    for (int card = 0; card < 2; ++card)
        user.sees("nemá skladovou kartu").click("OK");
    // The second row's order as if its save had been refused.
    Cursor rows = openTable(vykazy::table);
    rows.goTo(2);
    rows.update({{vykazy::doklad, DocumentNumber()}});
    const DocumentNumber first = statements()[0][vykazy::doklad];
    user.closeWindow();

    user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("KL1"), Value(1)}); });
    EXPECT_EQ(user.column("seznam", "Množství")[1], "200,000");
    user.clickCell("seznam", 0, "Množství").press("CTRL+A").type("350\t");
    user.click("Uložit");
    const std::vector<Record> saved = statements();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0][vykazy::omnoz], Decimal(350));
    EXPECT_EQ(saved[0][vykazy::doklad], first);
    EXPECT_EQ(books->header(first)[sypohb::kssest], Decimal(350));
    EXPECT_FALSE(saved[1][vykazy::doklad].isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(1000) - 350 - 200 - 200);
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// A diameter of 100 mm is told and nothing of the shift is written.
TEST_F(ShiftPages, TheGridRefusesADiameterOfHundredMillimetres) {
    open();
    header("KL1");
    enterRow(0, "2", "100");
    enterRow(1, "100", "300");
    user.click("Uložit").sees("menší než 100 mm").press("ENTER");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    EXPECT_EQ(user.column("seznam", "Množství")[0], "100,000");
    EXPECT_EQ(books->stock(rod), Decimal(1000));
}

// A row that asks more than the stock gives after the rows before it is saved with its input ordered whole:
// the first row takes 100 kg of the 1,000, so the second's 900.5 kg wait, and the third's 800 kg are
// issued from the 900 left, which leaves 100.
TEST_F(ShiftPages, TheGridOrdersWhatTheStockCannotGiveYet) {
    open();
    header("KL1");
    enterRow(0, "2", "100");
    enterRow(1, "2,5", "900,5");
    enterRow(2, "3", "800");
    user.click("Uložit");
    while (user.isAsked("nemá skladovou kartu"))
        user.click("OK");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 3u);
    const Record waiting = books->request(rows[1][vykazy::doklad], 0);
    EXPECT_EQ(waiting[skpzhb::kod], rod);
    EXPECT_EQ(waiting[skpzhb::mnobje], 900.5_d);
    EXPECT_EQ(waiting[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(books->request(rows[2][vykazy::doklad], 0)[skpzhb::dodano], 800_d);
    EXPECT_EQ(books->stock(rod), Decimal(100));
    EXPECT_EQ(books->stock("T0250N0800"), 900.5_d) << "the coil is received whole";
}

// A piece-rate plant tells each row's wage as the foreman leaves it, and asks the shift's sum before the
// save: 300 kg of T0250 at 2 Kč and 200 kg of T0300 at 1.50 Kč. Cancel writes nothing.
TEST_F(ShiftPages, APieceRatePlantAsksTheShiftsWage) {
    Cursor plants = session().firm().open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("KL1"));
    plants.update({{provozy::typrez, "1"}});
    grantOffered(shell, "QVTCENY", Value("CENY"), {.module = "VY", .unit = "01"});
    writeBytes(session().firm().folder() + "CENY.PRG",
               R"(FUNCTION urci_qvt_cenu(provoz, stroj, kod, rychlost, ext, datum)
    DO CASE
    CASE provoz == "KL1" .AND. kod = "T0250"
        RETURN 2
    CASE provoz == "KL1" .AND. kod = "T0300"
        RETURN 1.5
    ENDCASE
RETURN .F.
)");
    open();
    header("KL1");
    enterRow(0, "2,5", "300");
    user.clickCell("seznam", 1, "Množství").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("600,00 Kč"));
    user.press("ENTER");
    // The kind chosen in the first row holds for the rows below.
    enterRow(1, "3", "200", false);
    user.click("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("900,00 Kč"));
    user.click("Zrušit");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    EXPECT_EQ(user.column("seznam", "Množství")[1], "200,000");

    user.click("Uložit").sees("Úkolový výdělek činí").click("OK");
    for (int card = 0; card < 2; ++card)
        user.sees("nemá skladovou kartu").click("OK");
    EXPECT_EQ(rowsOf(vykazy::table), 2);
}

// The single plant hands its price function, for a row with a quantity, the plant, the row's machine by its
// first two characters, the row's output code, the speed followed by the variant, false and the header's
// date; an empty speed is two blanks, an empty variant nothing. The sum is asked alone, without the question
// whether to go on: 300 kg at 1, 2 and 3 Kč.
TEST_F(ShiftPages, ThePriceFunctionIsHandedTheRowsMachineAndTheHeadersSpeed) {
    Database& firm = session().firm();
    Cursor plants = firm.open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("KL1"));
    plants.update({{provozy::typrez, "1"}});
    firm.open(stroje::table.text()).insert({{stroje::stroj, "S12"}, {stroje::provoz, "KL1"}});
    firm.open(rychlosti::table.text()).insert({{rychlosti::provoz, "KL1"}, {rychlosti::rychlost, "R1"}});
    firm.open(varianty::table.text()).insert({{varianty::provoz, "KL1"}, {varianty::varianta, "V2"}});
    grantOffered(shell, "QVTCENY", Value("CENY"), {.module = "VY", .unit = "01"});
    writeBytes(firm.folder() + "CENY.PRG",
               R"(FUNCTION urci_qvt_cenu(provoz, stroj, kod, rychlost, ext, datum)
    IF provoz == "KL1" .AND. stroj == "S1" .AND. LEN(stroj) == 2 .AND. kod = "T0250" .AND. ext == .F. .AND. datum == {^2026-03-02}
        DO CASE
        CASE rychlost == "  " .AND. LEN(rychlost) == 2
            RETURN 1
        CASE rychlost == "R1" .AND. LEN(rychlost) == 2
            RETURN 2
        CASE rychlost == "R1V2" .AND. LEN(rychlost) == 4
            RETURN 3
        ENDCASE
    ENDIF
RETURN 0
)");
    const struct {
        const char* speed;
        const char* variant;
        const char* wage;
    } cases[] = {{"", "", "300,00 Kč"}, {"R1", "", "600,00 Kč"}, {"R1", "V2", "900,00 Kč"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.speed) + "/" + each.variant);
        open();
        header("KL1");
        if (*each.speed)
            user.pick("rychlost", each.speed);
        if (*each.variant)
            user.pick("varianta", each.variant);
        enterRow(0, "2,5", "300");
        // The machine typed into the row is written into it and every row below.
        user.clickCell("seznam", 0, "Stroj").type("S12\n");
        user.click("Uložit").sees("Úkolový výdělek činí");
        EXPECT_TRUE(user.isAsked(each.wage));
        EXPECT_FALSE(user.isAsked("Chcete pokračovat"));
        user.click("Zrušit");
        EXPECT_EQ(rowsOf(vykazy::table), 0);
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// "Zrušit" on a loaded shift takes back the current row's statement with both movements of its order; the
// other rows stay.
TEST_F(ShiftPages, CancellingTakesBackTheCurrentRow) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    open();
    header("KL1");
    enterRow(0, "2,5", "300");
    enterRow(1, "3", "200");
    user.click("Uložit");
    for (int card = 0; card < 2; ++card)
        user.sees("nemá skladovou kartu").click("OK");
    user.closeWindow();

    user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("KL1"), Value(1)}); });
    user.clickCell("seznam", 1, "Množství");
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    EXPECT_EQ(rowsOf(vykazy::table), 1);
    EXPECT_EQ(statements()[0][vykazy::omnoz], Decimal(300));
    EXPECT_EQ(books->stock(rod), Decimal(700));
    EXPECT_EQ(books->stock("T0300N0800"), Decimal(0));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
}

// A coil ("K") made of rod is a semi-product, and leaving it without its type of cut is told.
TEST_F(ShiftPages, ACoilRowIsASemiProductAndNeedsItsTypeOfCut) {
    session().firm().open(druhy::table.text()).insert({{druhy::druh, "K"}, {druhy::popis, "Kruh"}});
    open();
    header("KL1");
    user.clickCell("seznam", 0, "Typ").pick("druh", "K");
    enterRow(0, "2,5", "300", false);
    EXPECT_EQ(user.column("seznam", "Polotovar")[0], "✓");
    user.clickCell("seznam", 1, "Množství").sees("není naplněn typ střihu").press("ENTER");
    user.click("Uložit").sees("nemá skladovou kartu");
    EXPECT_TRUE(user.isAsked("K0250N0800P"));
    user.click("OK");
    EXPECT_EQ(statements().at(0)[vykazy::okod], "K0250N0800P");
}

} // namespace
} // namespace tavelorn
