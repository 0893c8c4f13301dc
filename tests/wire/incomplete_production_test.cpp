// The check of incomplete production in the sample wire works: a drawing statement left without its order,
// as a refused save leaves it, is listed and gets its order by "Upravit"; one whose order lacks the receipt
// of its output gets that item; what is left of an issue or a receipt is delivered.

#include "handles/skpzhb.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/vykazy.h"
#include "handles/zihani.h"
#include "wire/statements/statement_rows.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

const QString rod = "V0550C9D";
const QString coil = "H0250K0800TR";
/// The sample's batch of rod at TA: 4,000 kg.
const QString rodBatch = "C9D       |M |  |  |";

class IncompleteProduction : public WireWorks {
protected:
    IncompleteProduction() {
        // A drawing of 730 kg of rod into coils whose order never came.
        drawing = writeStatement(1, 0, {{vykazy::provoz, "TAH"},
                                        {vykazy::datum, Date(2026, 3, 2)},
                                        {vykazy::tazec, "Jan Novák"},
                                        {vykazy::lokace, "TA"},
                                        {vykazy::ikod, rod},
                                        {vykazy::iscislo, "C9D       |M |  |  |"},
                                        {vykazy::okod, coil},
                                        {vykazy::oscislo, "          |M |  |TR|"},
                                        {vykazy::omnoz, Decimal(730)},
                                        {vykazy::odist, Decimal(1)}});
        writeStatement(1, 0, {{vykazy::provoz, "ZINK"}, {vykazy::ikod, coil}, {vykazy::omnoz, Decimal(5)}});
    }

    Record statement() {
        return statementById(1, drawing).value();
    }

    User& check(const QString& plant) {
        return user.type("provoz", plant).press("ENTER");
    }

    int drawing = 0;
};

TEST_F(IncompleteProduction, ListsAStatementWithoutItsOrderAndUpravitMakesIt) {
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u) << "the zinc plant's statement is not the drawing plant's";
    EXPECT_EQ(user.rows("prehled")[0].value(3), rod);
    user.pictureOfWindow(inRunFolder("incomplete_production.png"));

    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    const DocumentNumber order = statement()[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty()) << "the statement holds its new order";
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270));
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(730));

    check("ZINK");
    check("TAH");
    EXPECT_TRUE(user.rows("prehled").empty()) << "the order now issues and receives it whole";
}

TEST_F(IncompleteProduction, AnOrderWithoutTheReceiptOfTheOutputGetsIt) {
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH");
    user.click("Upravit");
    const QString other = "H0300K0800TR";
    writeStatement(1, drawing, {{vykazy::okod, other}});
    check("ZINK");
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u) << "the order receives another coil";
    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_EQ(books->stock(other, "TA"), Decimal(800 + 730));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270)) << "the input is not issued again";
}

TEST_F(IncompleteProduction, OneClickAddsTheMissingReceiptAndIssueOfAnOrderThatHasNeither) {
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH");
    user.click("Upravit");
    const QString otherRod = "V0650SAE1008", otherCoil = "H0300K0800TR";
    writeStatement(1, drawing,
                   {{vykazy::ikod, otherRod}, {vykazy::iscislo, "SAE1008   |M |  |  |"}, {vykazy::okod, otherCoil}});
    check("ZINK");
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u) << "one row for both items";
    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_EQ(books->stock(otherRod, "TA"), Decimal(3000 - 730));
    EXPECT_EQ(books->stock(otherCoil, "TA"), Decimal(800 + 730));
}

TEST_F(IncompleteProduction, AnOrderWhoseIssueTheBatchCannotCoverKeepsTheStatementListed) {
    writeStatement(1, drawing, {{vykazy::omnoz, Decimal(9000)}});
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    const QString order = "VY0220260001";
    check("TAH").click("Upravit").sees("Výrobní příkaz " + order + " je uložen").click("OK");
    EXPECT_EQ(statement()[vykazy::doklad], DocumentNumber(order));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000)) << "the issue waits permitted";
    ASSERT_EQ(user.rows("prehled").size(), 1u) << "the statement is still incomplete";
}

// A batch stated in the material specification dialog is no batch of the pages' layout, so the new order
// leaves its issue waiting permitted in full. What is left is delivered from the batches that the user picks
// in the serial window: 730 kg of the 4,000 kg batch, so the rod at TA goes from 4,000 to 3,270 kg.
TEST_F(IncompleteProduction, WhatIsLeftOfAnIssueIsDeliveredFromTheBatchesPickedAtTheFirstClick) {
    const QString specified = "C9D       *M *  *  *";
    writeStatement(1, drawing, {{vykazy::iscislo, specified}});
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH").click("Upravit").sees("jeho materiál však nebyl dodán celý").click("OK");
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(730)) << "the coil is received";
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000)) << "the rod waits permitted";
    ASSERT_EQ(user.rows("prehled").size(), 1u);

    user.click("Upravit");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("sczbmn"), "730,000");
    user.pictureOfWindow(inRunFolder("issue_batches.png"));
    user.pick("scislo", rodBatch);
    user.sees("Vydá je další stisk tlačítka Upravit").click("OK");
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000)) << "nothing leaves before the second click";
    ASSERT_EQ(user.rows("prehled").size(), 1u);

    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270));
    check("ZINK");
    check("TAH");
    EXPECT_TRUE(user.rows("prehled").empty()) << "the order now issues its input whole";
}

// Annealing takes the semi-product mark off a coil's code. A 300 kg statement of a marked coil at ZI, left
// without its order, is received under the code without the mark, where 1,460 kg lie already, and the order
// is then found complete: nothing is received twice.
TEST_F(IncompleteProduction, AnAnnealedCoilIsReceivedAndLookedForUnderItsCodeWithoutTheSemiProductMark) {
    const QString semi = "H0200K0800TRP", annealed = "H0200K0800TR", batch = "C9D       |M |  |TA|";
    books->addItem(semi, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    books->write("FP",
                 {{.kod = semi, .mnoz = 500, .price = 20, .lokace = "ZI", .serialNumbers = {batch},
                   .serialForWhole = true}},
                 {.partner = "VALCOVNA"});
    writeStatement(2, 0, {{zihani::provoz, "ZIH"},
                          {zihani::datum, Date(2026, 3, 2)},
                          {zihani::tazec, "Jan Novák"},
                          {zihani::ikod, semi},
                          {zihani::iscislo, batch},
                          {zihani::oscislo, "C9D       |M |ZA|TA|"},
                          {zihani::omnoz, Decimal(300)},
                          {zihani::odist, Decimal(1)}});
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("ZIH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_EQ(books->stock(semi, "ZI"), Decimal(200));
    EXPECT_EQ(books->stock(annealed, "ZI"), Decimal(1460 + 300));

    check("TAH");
    check("ZIH");
    EXPECT_TRUE(user.rows("prehled").empty()) << "the receipt is found under the annealed code";
    EXPECT_EQ(books->stock(annealed, "ZI"), Decimal(1460 + 300));
}

// Batches picked for one statement's issue never go to another's: moving to the other row drops them, and
// each row asks its own anew.
TEST_F(IncompleteProduction, BatchesPickedForOneStatementAreDroppedOnMovingToAnother) {
    const QString specified = "C9D       *M *  *  *";
    writeStatement(1, drawing, {{vykazy::iscislo, specified}});
    writeStatement(1, 0, {{vykazy::provoz, "TAH"}, {vykazy::datum, Date(2026, 3, 2)}, {vykazy::ikod, rod},
                          {vykazy::iscislo, specified}, {vykazy::okod, coil}, {vykazy::oscislo, "          |M |  |TR|"},
                          {vykazy::omnoz, Decimal(400)}});
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH");
    for (const int row : {0, 1}) {
        user.pickRow("prehled", row).click("Upravit");
        user.sees("jeho materiál však nebyl dodán celý").click("OK");
    }
    user.pickRow("prehled", 0).click("Upravit");
    EXPECT_EQ(user.text("sczbmn"), "730,000");
    user.pick("scislo", rodBatch).sees("Vydá je další stisk").click("OK");

    user.pickRow("prehled", 1).click("Upravit");
    ASSERT_EQ(user.title(), "Sériová čísla") << "the other row picks its own batches";
    EXPECT_EQ(user.text("sczbmn"), "400,000");
    user.click("Skonči").sees(messageText("POLOZKY", 38)).click("OK");
    user.pickRow("prehled", 0).click("Upravit");
    EXPECT_EQ(user.title(), "Sériová čísla") << "the first row's batches were dropped";
    user.click("Skonči").sees(messageText("POLOZKY", 38)).click("OK");
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4000)) << "nothing was delivered";
    EXPECT_EQ(user.rows("prehled").size(), 2u);
}

// An issue of 9,000 kg that the 4,000 kg of rod at TA could not cover waits permitted in full. Once 5,000 kg
// more have come in a batch of their own, the user picks all three batches and the whole issue is delivered:
// 4,000 + 5,000 - 9,000 leaves no rod.
TEST_F(IncompleteProduction, AnIssueThatWaitedForItsStockIsDeliveredOnceItHasCome) {
    writeStatement(1, drawing, {{vykazy::omnoz, Decimal(9000)}});
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH").click("Upravit").sees("jeho materiál však nebyl dodán celý").click("OK");
    const QString arrived = "C9D       |O |  |  |";
    books->write("FP",
                 {{.kod = rod, .mnoz = 5000, .price = 20, .lokace = "TA", .serialNumbers = {arrived},
                   .serialForWhole = true}},
                 {.partner = "VALCOVNA"});
    ASSERT_EQ(books->stock(rod, "TA"), Decimal(9000));

    user.click("Upravit");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("sczbmn"), "9000,000");
    user.pick("scislo", rodBatch).pick("scislo", arrived);
    user.sees("Vydá je další stisk").click("OK");
    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(0));
    const DocumentNumber order = statement()[vykazy::doklad];
    QStringList issued;
    for (const Record& row : books->unit("SK").open(skschb::table).all()) {
        if (row.padded(skschb::cislopz).startsWith(order.padded()) && row[skschb::kod] == rod &&
            !row[skschb::zruseno])
            issued << row[skschb::scislo] + " " + row[skschb::mnoz].toString(0);
    }
    issued.sort();
    EXPECT_EQ(issued, (QStringList{rodBatch + " 4000", arrived + " 5000"}))
        << "the issue draws on the picked batches, not on the one named before";
}

// Batches picked for what is left of an issue were picked for that rest. When another user delivers the issue
// meanwhile, the second click delivers nothing and says so. The batch of the dialog's layout came in as
// 1,500 kg more: the rod leaves TA once, 4,000 + 1,500 - 730 = 4,770 kg.
TEST_F(IncompleteProduction, TheSecondClickRefusesAnIssueDeliveredMeanwhile) {
    const QString specified = "C9D       *M *  *  *";
    books->write("FP",
                 {{.kod = rod, .mnoz = 1500, .price = 20, .lokace = "TA", .serialNumbers = {specified},
                   .serialForWhole = true}},
                 {.partner = "VALCOVNA"});
    writeStatement(1, drawing, {{vykazy::iscislo, specified}});
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH").click("Upravit").sees("jeho materiál však nebyl dodán celý").click("OK");
    user.click("Upravit");
    user.pick("scislo", specified).sees("Vydá je další stisk").click("OK");

    const DocumentNumber order = statement()[vykazy::doklad];
    ASSERT_FALSE(books->deliver(order).isEmpty()) << "the other user's delivery of the order";
    ASSERT_EQ(books->stock(rod, "TA"), Decimal(4770));

    user.click("Upravit").sees("Výdej výrobního příkazu " + order.text() + " se mezitím změnil").click("OK");
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(4770)) << "nothing more was issued";
    EXPECT_TRUE(user.rows("prehled").empty()) << "the order now issues its input whole";
}

// A unit that made no receipt notes left the coil of a new order waiting permitted. Once it makes them,
// "Upravit" delivers what is left of the receipt under the statement's batch: 730 kg of coil at TA.
TEST_F(IncompleteProduction, WhatIsLeftOfAReceiptIsDeliveredUnderTheStatementsBatch) {
    const auto makesReceiptNotes = [](bool makes) {
        Cursor units = Unit(session().firm(), "VY", "02").open(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("VY", "02"));
        units.update({{syjedn::bezdlprij, !makes}});
    };
    makesReceiptNotes(false);
    user.chooseByKeys({"Sklad", "Výroba drátu", "Kontrola neúplné výroby"});
    check("TAH").click("Upravit").sees("jeho materiál však nebyl dodán celý").click("OK");
    ASSERT_EQ(books->stock(coil, "TA"), Decimal(0));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270)) << "the issue was delivered";

    makesReceiptNotes(true);
    check("ZINK");
    check("TAH");
    ASSERT_EQ(user.rows("prehled").size(), 1u);
    user.click("Upravit");
    EXPECT_TRUE(user.rows("prehled").empty());
    EXPECT_EQ(books->stock(coil, "TA"), Decimal(730));
    EXPECT_EQ(books->stock(rod, "TA"), Decimal(3270)) << "the input is not issued again";
    const QStringList layers = books->layers(coil, "TA");
    ASSERT_EQ(layers.size(), 1);
    EXPECT_TRUE(layers[0].endsWith("#          |M |  |TR|")) << layers[0].toStdString();
}

} // namespace
} // namespace tavelorn
