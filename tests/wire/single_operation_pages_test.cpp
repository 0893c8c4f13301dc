// The galvanising and blasting plants' pages: one batch of wire taken from the plant's location, saved as a
// statement row and a production order that issues the batch and receives what the plant made of it.

#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "plant_pages.h"
#include "wire/statements/input_material.h"

namespace tavelorn {
namespace {

using SingleOperationPages = PlantPages;

// The diameters go to 100 and the blasting hours to 24: one over is refused with the range and the focus
// stays, the largest is taken, and neither takes a minus sign.
TEST_F(SingleOperationPages, TheSpinnersKeepToTheirRanges) {
    const struct {
        const char* plant;
        const char* box;
        const char* over;
        const char* largest;
        const char* shown;
    } cases[] = {{"ZN1", "iprumer", "100,1", "100", "100,00"},
                 {"ZN1", "oprumer", "100,1", "100", "100,00"},
                 {"TR1", "mu", "24,25", "24", "24,00"}};
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        header(each.plant);
        const qsizetype earlier = user.notices().size();
        typeNumber(each.box, each.over);
        user.press("TAB");
        EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od 0 do").isEmpty());
        EXPECT_EQ(user.focus(), each.box);
        typeNumber(each.box, each.largest);
        user.press("TAB");
        EXPECT_EQ(user.text(each.box), each.shown);
        typeNumber(each.box, "-1");
        user.press("TAB");
        EXPECT_FALSE(user.text(each.box).startsWith('-')) << user.text(each.box).toStdString();
    }
}

// 600 kg of rod galvanised into wire 5.60 mm: the output's code takes its kind, diameter, winding and the
// type's mark ZN; its text keeps the rod's finish and annealed mark and ends with ZN and "|".
TEST_F(SingleOperationPages, GalvanisingMakesTheOutputOfItsTypeFromTheBatch) {
    open();
    header("ZN1");
    enterRod();
    user.pick("odruh", "Z").retype("oprumer", "5,6").pick("onavin", "N0800").pick("otyptahu", "ZN");
    typeNumber("odist", "2");
    typeNumber("omnoz", "600");
    user.picture(inRunFolder("galvanising.png"));
    // The galvanising plant's question names no code.
    user.click("Uložit").sees("Uvedený výrobek nemá skladovou kartu").click("OK");
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row[vykazy::okod], "Z0560N0800ZN");
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "          |  |  |ZN|");
    EXPECT_EQ(row[vykazy::omnoz], Decimal(600));
    EXPECT_EQ(row[vykazy::typtahu], "ZN");
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->header(order)[sypohb::kodsest], "Z0560N0800ZN");
    EXPECT_EQ(books->stock(rod), Decimal(400));
    EXPECT_EQ(books->stock("Z0560N0800ZN"), Decimal(600));
    Cursor cards = openTable(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("Z0560N0800ZN"));
    EXPECT_THAT(QString(cards[skcisl::popis]).toStdString(), testing::HasSubstr("mm - Návin 800 kg"));
    // The page is ready for the next batch.
    EXPECT_EQ(user.text("omnoz"), "0,000");
}

// 500 kg of the rod blasted: it comes back under its own code, its finish the type's mark M, with the hours
// of the shift.
TEST_F(SingleOperationPages, BlastingReturnsTheWireUnderItsCodeWithTheNewFinish) {
    open();
    header("TR1");
    enterRod();
    user.pick("otyptahu", "TR");
    typeNumber("odist", "1");
    typeNumber("omnoz", "500");
    user.retype("mu", "7,5");
    user.picture(inRunFolder("blasting.png"));
    user.click("Uložit");
    const Record row = rowOf(vykazy::table, 1);
    EXPECT_EQ(row[vykazy::ikod], rod);
    EXPECT_EQ(row.padded(vykazy::oscislo).left(20), "C9D       |M |  |  |");
    EXPECT_EQ(row[vykazy::muh], Decimal(75) / 10);
    const DocumentNumber order = row[vykazy::doklad];
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(books->stock(rod), Decimal(1000));
    EXPECT_EQ(books->header(order)[sypohb::vcislo], "C9D       |M |  |  |");
    // The type stays chosen for the next batch, the rest is empty.
    EXPECT_EQ(user.text("otyptahu"), "TR");
    EXPECT_EQ(user.text("omnoz"), "0,000");
}

// A statement without its date, or with a diameter of 100 mm, is told; nothing is written and the page keeps
// the weight.
TEST_F(SingleOperationPages, BadInputIsToldAndWritesNothing) {
    const RefusedSave cases[] = {
        {"ZN1", "", "5,6", "600", "Je třeba zadat datum"},
        {"ZN1", "2.3.2026", "100", "600", "Průměr musí být menší než 100 mm."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE((each.plant + " " + each.told).toStdString());
        open();
        header(each.plant, each.date);
        enterRod();
        if (each.plant == u"ZN1")
            user.pick("odruh", "Z").retype("oprumer", each.diameter).pick("onavin", "N0800");
        user.pick("otyptahu", each.plant == u"ZN1" ? "ZN" : "TR");
        user.click("omnoz").press("CTRL+A").type(each.weight);
        saveRefused(each.told);
        EXPECT_EQ(rowsOf(vykazy::table), 0);
        EXPECT_EQ(user.text("omnoz"), "600,000");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
    EXPECT_EQ(books->stock(rod), Decimal(1000));
}

// 1,000.5 kg of the rod's batch of 1,000 kg: leaving the weight tells of it, the batch gives its 1,000 kg at
// once, and the serial window asks for the 0.5 kg left; closed without a pick, they stay ordered. Galvanised,
// the rod becomes 1,000.5 kg of wire; blasted, it comes back under its own code, 1,000.5 kg of it.
TEST_F(SingleOperationPages, WhatTheBatchLacksIsPickedInTheSerialWindow) {
    for (const QString plant : {"ZN1", "TR1"}) {
        SCOPED_TRACE(plant.toStdString());
        if (plant == u"TR1")
            addRod(rod, rodBatch);
        open();
        header(plant);
        enterRod();
        if (plant == u"ZN1")
            user.pick("odruh", "Z").retype("oprumer", "5,6").pick("onavin", "N0800");
        user.pick("otyptahu", plant == u"ZN1" ? "ZN" : "TR");
        typeNumber("odist", "1");
        typeNumber("omnoz", "1000,5");
        user.click("Uložit").sees("Uvedené množství není k dispozici").press("ENTER");
        if (plant == u"ZN1")
            user.sees("Uvedený výrobek nemá skladovou kartu").click("OK");
        ASSERT_EQ(user.title(), "Sériová čísla");
        EXPECT_EQ(user.text("sczbmn"), "0,500");
        user.click("Skonči").sees("Sériová čísla nepokrývají množství položky").press("ENTER");
        const DocumentNumber order = rowOf(vykazy::table, rowsOf(vykazy::table))[vykazy::doklad];
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(books->request(order, 0)[skpzhb::dodano], Decimal(1000));
        EXPECT_EQ(books->request(order, 0)[skpzhb::mnobje], 0.5_d);
        user.closeWindow();
    }
    EXPECT_EQ(books->stock("Z0560N0800ZN"), 1000.5_d);
    EXPECT_EQ(books->stock(rod), 1000.5_d);
}

// An issue that draws on the layers takes them in the order they were stored, not by their dates, each
// batch once; the chosen batch goes first where the plant asks so, and the rows of one save share them.
TEST_F(SingleOperationPages, AnIssueDrawsOnTheOpenLayersInTheOrderTheyWereStored) {
    const QString late = "C9D       |M |  |  |";
    books->on(Date(2026, 2, 1));
    addRod(rod, late, 500);
    addRod(rod, rodBatch, 300);
    const auto taken = [](const std::vector<BatchTake>& takes) {
        QStringList shown;
        for (const BatchTake& take : takes)
            shown << take.batch.trimmed() + " " + take.quantity.toString(0);
        return shown;
    };
    EXPECT_THAT(taken(layersFor("01", rod, 1'700)), testing::ElementsAre("C9D       |  |  |  | 1200", late + " 500"));
    EXPECT_THAT(taken(layersFor("01", rod, 600, {.first = late})),
                testing::ElementsAre(late + " 500", "C9D       |  |  |  | 100"));
    std::map<RecordNumber, Decimal> drawn;
    EXPECT_THAT(taken(layersFor("01", rod, 900, {.drawn = &drawn})), testing::ElementsAre("C9D       |  |  |  | 900"));
    EXPECT_THAT(taken(layersFor("01", rod, 900, {.drawn = &drawn})),
                testing::ElementsAre("C9D       |  |  |  | 400", late + " 500"));
    EXPECT_THAT(taken(layersFor("01", rod, 900, {.drawn = &drawn})), testing::IsEmpty()) << "all is drawn";
}

} // namespace
} // namespace tavelorn
