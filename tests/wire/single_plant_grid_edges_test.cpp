// The single-plant grid at its edges: a kind or a machine chosen lower down fills only the rows from there,
// the output diameter taken from the input's, the output's text and card, the quantity issued by weight, an
// empty grid of a piece-rate plant, and a cancellation answered Cancel.

#include "handles/skpzhb.h"
#include "handles/stroje.h"
#include "handles/sypohb.h"
#include "plant_pages.h"
#include "support/offered_rights.h"
#include "wire/statements/material_lists.h"

namespace tavelorn {
namespace {

/// Plant KL1 draws on machines S1 and S2 by the type HL; kinds T besides the fixture's; 1000 kg of rod 2.00
/// mm too, and the winding N1000, whose characters 2-5 give a length of 1000 m.
class SinglePlantGridEdges : public PlantPages {
protected:
    SinglePlantGridEdges() {
        Database& firm = session().firm();
        firm.open(provozy::table.text())
            .insert({{provozy::provoz, "KL1"},
                     {provozy::popis, "Kladno 1"},
                     {provozy::prtyp, 7},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
        firm.open(druhy::table.text()).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
        for (const char* machine : {"S1", "S2"})
            firm.open(stroje::table.text()).insert({{stroje::stroj, machine}, {stroje::provoz, "KL1"}});
        firm.open(typytahu::table.text())
            .insert({{typytahu::provoz, "KL1"},
                     {typytahu::typtahu, "HL"},
                     {typytahu::popis, "Hladký"},
                     {typytahu::skkodu, "H"}});
        firm.open(naviny::table.text()).insert({{naviny::navin, "N1000"}, {naviny::popis, "Návin 1000 m"}});
        addRod("V0200C9D", rodBatch);
    }

    void enterRow(int row, const QString& diameter, const QString& weight, const QString& input = "5,5",
                  const QString& winding = "N0800") {
        user.clickCell("seznam", row, "Typ").pick("druh", "T");
        user.clickCell("seznam", row, "Průměr").press("CTRL+A").type(input);
        user.clickCell("seznam", row, "Návin/délka").pick("navin", winding);
        user.clickCell("seznam", row, "Množství").press("CTRL+A").type(weight);
        user.clickCell("seznam", row, "Provedení").pick("jakost", readableBatch("V|C9D|" + rodBatch));
        if (!diameter.isEmpty())
            user.clickCell("seznam", row, "Výst.průměr").press("CTRL+A").type(diameter);
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        if (rowsOf(vykazy::table) > 0)
            for (const Record& row : openTable(vykazy::table).all())
                rows.push_back(row);
        return rows;
    }

    const Record* issueOf(const std::vector<Record>& items, const QString& kod) {
        for (const Record& item : items)
            if (item[skpzhb::kod] == kod && !item[skpzhb::skstr])
                return &item;
        return nullptr;
    }
};

// Kind T in row 1 fills all twenty; V in row 3 then fills rows 3 to 20 and leaves 1 and 2. A diameter left
// goes into an empty output diameter.
TEST_F(SinglePlantGridEdges, AKindFillsItsRowAndThoseBelowOnly) {
    open();
    header("KL1");
    user.clickCell("seznam", 0, "Typ").pick("druh", "T");
    user.clickCell("seznam", 2, "Typ").pick("druh", "V");
    user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type("5,5");
    user.clickCell("seznam", 0, "Množství");
    const QStringList kinds = user.column("seznam", "Typ");
    ASSERT_EQ(kinds.size(), 20);
    for (int row = 0; row < 20; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(kinds[row].trimmed(), row < 2 ? "T" : "V");
    }
    EXPECT_EQ(user.column("seznam", "Výst.průměr")[0], "5,50");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// 300 kg of the rod drawn into T 2.50 mm by HL, 0 pieces: the text is the type filled to 10, "|", three
// blanks and the batch's 15th character (a blank); the row takes the plant's location and the user; the new
// card is "Tažený drát  5,50 mm - Návin 800 kg" (the input's diameter) in kg, for production, in batches.
TEST_F(SinglePlantGridEdges, TheRowTheTextAndTheCardOfASavedRow) {
    open();
    header("KL1");
    enterRow(0, "2,5", "300");
    user.clickCell("seznam", 0, "Typ střihu").pick("typtahu", "HL");
    user.click("Uložit").sees("Uvedený výrobek T0250N0800      nemá skladovou kartu").click("OK");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 1u);
    const Record& row = rows[0];
    EXPECT_EQ(row[vykazy::provoz], "KL1");
    EXPECT_EQ(row[vykazy::okod], "T0250N0800");
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row.padded(vykazy::oscislo).left(15), "HL        |    ");
    EXPECT_EQ(row[vykazy::typtahu], "HL");
    EXPECT_EQ(row[vykazy::lokace], "01");
    EXPECT_EQ(row[vykazy::zadaval], session().gaktjmeno);
    EXPECT_EQ(row[vykazy::id], Decimal(1));
    EXPECT_EQ(row[vykazy::pruvlakm1], Decimal(0));
    Cursor cards = openTable(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("T0250N0800"));
    EXPECT_EQ(cards[skcisl::popis], "Tažený drát  5,50 mm - Návin 800 kg");
    EXPECT_EQ(cards[skcisl::upopis], "TAŽENÝ DRÁT  5,50 MM - NÁVIN 800 KG");
    EXPECT_EQ(cards[skcisl::mjedn], "kg");
    EXPECT_EQ(cards[skcisl::kodz], "VYROBE");
    EXPECT_TRUE(cards[skcisl::serno]);
    EXPECT_TRUE(cards[skcisl::nunisc]);
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->header(order)[sypohb::vcislo].left(11), "HL        |");
}

// With KALKKS the rod is issued by weight: 10 coils of 2.00 mm wound 1000 m are 7850 x 3.14 x 1000 x 2² x 10
// / 4 000 000 = 246.49 kg; the coils stay 10 on the receipt. Without it the issue is the row's quantity.
TEST_F(SinglePlantGridEdges, KalkksIssuesTheRodByTheWeightOfTheCoils) {
    for (const bool byWeight : {true, false}) {
        SCOPED_TRACE(byWeight);
        grantOffered(shell, "KALKKS", byWeight, {.module = "VY"});
        open();
        user.pick("provoz", "KL1");
        if (user.isAsked("Poslední zadaný výkaz"))
            user.press("ENTER");
        user.retype("datum", "2.3.2026");
        enterRow(0, "1,8", "10", "2", "N1000");
        user.click("Uložit");
        if (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
        const std::vector<Record> rows = statements();
        ASSERT_FALSE(rows.empty());
        const Record& row = rows.back();
        EXPECT_EQ(row[vykazy::ikod], "V0200C9D");
        EXPECT_EQ(row[vykazy::omnoz], Decimal(10));
        const DocumentNumber order = row[vykazy::doklad];
        ASSERT_FALSE(order.isEmpty());
        const std::vector<Record> items = books->lines(order);
        const Record* issue = issueOf(items, "V0200C9D");
        ASSERT_NE(issue, nullptr);
        EXPECT_EQ((*issue)[skpzhb::mnoz], byWeight ? Decimal(24649) / 100 : Decimal(10));
        EXPECT_EQ(books->header(order)[sypohb::kssest], Decimal(10));
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// A piece-rate plant asks about an empty grid too, with a total of 0,00 Kč; Cancel writes nothing, OK saves
// nothing either.
TEST_F(SinglePlantGridEdges, AnEmptyGridOfAPieceRatePlantAsksAboutNothing) {
    Cursor plants = session().firm().open(provozy::table.text(), "provoz");
    ASSERT_TRUE(plants.seek("KL1"));
    plants.update({{provozy::typrez, "1"}});
    open();
    header("KL1");
    user.click("Uložit").sees("Úkolový výdělek činí");
    EXPECT_TRUE(user.isAsked("0,00 Kč"));
    user.click("Zrušit");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
    user.click("Uložit").sees("Úkolový výdělek činí").click("OK");
    EXPECT_EQ(rowsOf(vykazy::table), 0);
}

// Cancel to the cancellation's question keeps the loaded rows and still closes the window.
TEST_F(SinglePlantGridEdges, ACancellationAnsweredCancelStillCloses) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    open();
    header("KL1");
    enterRow(0, "2,5", "300");
    user.click("Uložit").sees("nemá skladovou kartu").click("OK");
    user.closeWindow();
    user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("KL1"), Value(1)}); });
    user.clickCell("seznam", 0, "Množství");
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("Zrušit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));
    EXPECT_EQ(rowsOf(vykazy::table), 1);
    EXPECT_EQ(books->stock(rod), Decimal(700));
}

// A coil row ("K") leaves its semi-product flag as it was when its batch is coated wire (a text beginning
// with E) or its text has P or LA from the eighth character: "V|C9D|XP...", "V|C9D|XLA...", "E|12|Q1...".
// Checked by hand, the flag stays checked when such a batch is chosen after all: the rule never clears it.
TEST_F(SinglePlantGridEdges, ACoilOfCoatedWireOrOfAPOrLABatchKeepsItsFlag) {
    session().firm().open(druhy::table.text()).insert({{druhy::druh, "K"}, {druhy::popis, "Kruh"}});
    addRod(rod, "XP        |  |  |  |", 100);
    addRod(rod, "XLA       |  |  |  |", 100);
    addRod("E0550X12", "Q1        |  |  |  |", 100);
    for (const char* text :
         {"V|C9D|XP        |  |  |  |", "V|C9D|XLA       |  |  |  |", "E|12|Q1        |  |  |  |"}) {
        SCOPED_TRACE(text);
        open();
        header("KL1");
        user.clickCell("seznam", 0, "Typ").pick("druh", "K");
        user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type("5,5");
        user.clickCell("seznam", 0, "Provedení").pick("jakost", readableBatch(text));
        user.clickCell("seznam", 0, "Množství");
        EXPECT_NE(user.column("seznam", "Polotovar")[0], "✓");
        user.clickCell("seznam", 0, "Polotovar");
        if (user.column("seznam", "Polotovar")[0] != "✓")
            user.press("SPACE");
        ASSERT_EQ(user.column("seznam", "Polotovar")[0], "✓");
        user.clickCell("seznam", 0, "Provedení").pick("jakost", readableBatch(text));
        user.clickCell("seznam", 0, "Množství");
        EXPECT_EQ(user.column("seznam", "Polotovar")[0], "✓");
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// 300 kg of the 5.50 mm rod drawn to 2.50 mm, saved, and the group loaded again.
class LoadedSinglePlantGroup : public SinglePlantGridEdges {
protected:
    LoadedSinglePlantGroup() {
        open();
        header("KL1");
        enterRow(0, "2,5", "300");
        user.click("Uložit").sees("nemá skladovou kartu").click("OK");
        first = statements().at(0)[vykazy::doklad];
        user.closeWindow();
        user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("KL1"), Value(1)}); });
    }

    void save() {
        user.click("Uložit");
        while (user.isAsked("nemá skladovou kartu"))
            user.click("OK");
    }

    DocumentNumber first;
};

// The row raised to 350 kg and a second row of 200 kg to 3.00 mm added: the first statement is rewritten
// with its order, whose header and issue item now say 350 and whose head item follows the header; the added
// row gets a statement and an order of its own, and the window closes.
TEST_F(LoadedSinglePlantGroup, ARaisedRowAndAnAddedOne) {
    ASSERT_FALSE(first.isEmpty());
    user.clickCell("seznam", 0, "Množství").press("CTRL+A").type("350");
    enterRow(1, "3", "200");
    save();
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));

    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(350));
    EXPECT_EQ(rows[0][vykazy::doklad], first);
    EXPECT_EQ(rows[1][vykazy::okod], "T0300N0800");
    EXPECT_EQ(rows[1][vykazy::omnoz], Decimal(200));
    EXPECT_EQ(rows[1][vykazy::id], Decimal(2));
    const DocumentNumber added = rows[1][vykazy::doklad];
    ASSERT_FALSE(added.isEmpty());
    EXPECT_NE(added, first);

    EXPECT_EQ(books->header(first)[sypohb::kssest], Decimal(350));
    const std::vector<Record> items = books->lines(first);
    ASSERT_NE(issueOf(items, rod), nullptr);
    EXPECT_EQ((*issueOf(items, rod))[skpzhb::mnoz], Decimal(350));
    for (const Record& item : items) {
        if (item[skpzhb::hlav]) {
            EXPECT_EQ(item[skpzhb::mnoz], Decimal(350));
        }
    }
    EXPECT_EQ(books->header(added)[sypohb::kssest], Decimal(200));
    const std::vector<Record> addedItems = books->lines(added);
    ASSERT_NE(issueOf(addedItems, rod), nullptr);
    EXPECT_EQ((*issueOf(addedItems, rod))[skpzhb::mnoz], Decimal(200));
}

// A loaded row's issue keeps its batch rows, so a row cut below what they hold, or moved to another rod
// (which would leave the order issuing the 300 kg of the rod that did not go in), is refused with its reason
// and nothing is written: the statement, its order's one issue item and the stock stay.
TEST_F(LoadedSinglePlantGroup, ALoadedRowIsNeitherCutNorMovedToAnotherRod) {
    ASSERT_FALSE(first.isEmpty());
    user.closeWindow();
    const struct {
        bool moved;
        const char* told;
    } changes[] = {{false, "jeho množství lze jen zvýšit"}, {true, "jeho průměr ani provedení nelze změnit"}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.told);
        user.start([] { showNamedWindow("wqvt02", "qvt02", {Value("KL1"), Value(1)}); });
        if (change.moved) {
            user.clickCell("seznam", 0, "Průměr").press("CTRL+A").type("2");
            user.clickCell("seznam", 0, "Provedení").pick("jakost", readableBatch("V|C9D|" + rodBatch));
        }
        user.clickCell("seznam", 0, "Množství").press("CTRL+A").type("250");
        user.click("Uložit").sees(change.told).press("ENTER");
        const std::vector<Record> rows = statements();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][vykazy::ikod], rod);
        EXPECT_EQ(rows[0][vykazy::omnoz], Decimal(300));
        EXPECT_EQ(books->header(first)[sypohb::kssest], Decimal(300));
        const std::vector<Record> items = books->lines(first);
        ASSERT_NE(issueOf(items, rod), nullptr);
        EXPECT_EQ((*issueOf(items, rod))[skpzhb::mnoz], Decimal(300));
        EXPECT_EQ(issueOf(items, "V0200C9D"), nullptr);
        EXPECT_EQ(books->stock(rod), Decimal(700));
        EXPECT_EQ(books->stock("V0200C9D"), Decimal(1000));
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

} // namespace
} // namespace tavelorn
