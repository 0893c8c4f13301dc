// The received order's item window for wire material at its edges: what a save refuses, the weight held to
// the chosen batch and to all that the code has, and a description typed before a new card is made.

#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

/// Besides the sample's 4,000 kg of rod V0550C9D at TA in the batch "C9D | M", 500 kg in a batch X1.
class ReceivedOrderItemEdges : public WireWorks {
protected:
    ReceivedOrderItemEdges() {
        books->write("FP",
                     {{.kod = "V0550C9D",
                       .mnoz = 500,
                       .price = 20,
                       .lokace = "TA",
                       .serialNumbers = {"X1        |  |  |  |"},
                       .serialForWhole = true}},
                     {.partner = "VALCOVNA"});
    }

    void startItem() {
        user.chooseByKeys({"Prodej", "Objednávky přijaté"});
        user.click("Nový doklad").page("Plátce").type("prkod", "PLETIVA");
        user.click("Vlož");
        ASSERT_EQ(user.title(), "Položka objednávky drátu");
    }
};

// Each missing element is refused by its message, in the order of the checks, and the window stays.
TEST_F(ReceivedOrderItemEdges, ASaveRefusesEachMissingElement) {
    startItem();
    user.type("lokace", "TA").press("ENTER");
    user.click("Ulož").sees("Není naplněn druh materiálu").click("OK");
    user.type("druh", "V").press("ENTER");
    user.click("Ulož").sees("Není naplněn průměr materiálu").click("OK");
    user.type("prumer", "5,5").press("ENTER");
    user.click("Ulož").sees("Není naplněna jakost materiálu").click("OK");
    user.type("druh", "H").press("ENTER");
    EXPECT_FALSE(user.isEnabled("jakost"));
    EXPECT_TRUE(user.isEnabled("navin"));
    user.click("Ulož").sees("Není naplněn návin materiálu").click("OK");
    EXPECT_EQ(user.title(), "Položka objednávky drátu");
}

// The weight is held to the batch C9D (4,000 kg) and to all of the code (4,500 kg): 4,200 kg asks whether to
// draw on another batch, and "Zrušit" keeps the user in the weight; 5,000 kg is told and taken.
TEST_F(ReceivedOrderItemEdges, TheWeightIsHeldToTheBatchAndToTheWholeCode) {
    startItem();
    user.type("lokace", "TA").press("ENTER");
    user.type("druh", "V").press("ENTER").type("prumer", "5,5").press("ENTER");
    user.type("jakost", "C9D").press("ENTER").type("provedeni", "C").press("ENTER");
    EXPECT_EQ(user.text("disp"), "4 000,000");
    EXPECT_EQ(user.text("cdisp"), "4 500,000");
    user.type("mnoz", "4200").press("ENTER");
    user.sees("Uvedené množství není pro dané provedení k dispozici").sees("Chcete čerpat jiné provedení?");
    user.click("Zrušit");
    EXPECT_EQ(user.focus(), "mnoz");
    user.type("mnoz", "5000").press("ENTER").sees("Uvedené množství není k dispozici").click("OK");
    EXPECT_EQ(user.text("mnoz").remove(' '), "5000,000");
    EXPECT_NE(user.focus(), "mnoz");
}

// The diameter runs from 0 to 100 mm: 100 is taken and shown as 100,00, while 100,01, 100,1 and 101 are
// refused with the range and the focus stays in the box.
TEST_F(ReceivedOrderItemEdges, TheDiameterTakesAHundredAndRefusesMore) {
    startItem();
    user.type("lokace", "TA").press("ENTER").type("druh", "V").press("ENTER");
    user.click("prumer").press("CTRL+A").type("100").press("TAB");
    EXPECT_EQ(user.text("prumer"), "100,00");
    for (const char* over : {"100,01", "100,1", "101"}) {
        SCOPED_TRACE(over);
        const qsizetype earlier = user.notices().size();
        user.click("prumer").press("CTRL+A").type(over).press("TAB");
        EXPECT_FALSE(user.notices().mid(earlier).filter("Zadejte číslo od").isEmpty())
            << user.text("prumer").toStdString();
        EXPECT_EQ(user.focus(), "prumer");
    }
}

// A description typed before the save names both the item and the card made for its code.
TEST_F(ReceivedOrderItemEdges, ADescriptionTypedFirstNamesTheNewCard) {
    startItem();
    user.type("lokace", "TA").press("ENTER");
    user.type("druh", "H").press("ENTER").type("prumer", "1,9").press("ENTER");
    user.type("navin", "K0800").press("ENTER");
    user.type("mnoz", "100").press("ENTER");
    ASSERT_EQ(user.title(), "Specifikace použitého materiálu");
    user.click("Pokračovat");
    user.type("popis", "Drát na zakázku").press("ENTER");
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("OK");
    while (user.isAsked("cena"))
        user.click("OK");
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("H0190K0800"));
    EXPECT_EQ(cards[skcisl::popis].trimmed(), "Drát na zakázku");
    EXPECT_EQ(cards[skcisl::upopis].trimmed(), "DRÁT NA ZAKÁZKU");
    EXPECT_EQ(cards[skcisl::mjedn].trimmed(), "kg");
    EXPECT_EQ(cards[skcisl::kodz].trimmed(), "ZBOZI");
}

// Saved again with its batch and a new weight, the item keeps one live serial row, rewritten to 250 kg; saved
// with the other batch, that row is cancelled and the item's one live row carries X1.
TEST_F(ReceivedOrderItemEdges, ASavedItemKeepsOneLiveSerialRowOfItsBatch) {
    startItem();
    user.type("lokace", "TA").press("ENTER");
    user.type("druh", "V").press("ENTER").type("prumer", "5,5").press("ENTER");
    user.type("jakost", "C9D").press("ENTER").type("provedeni", "C").press("ENTER");
    user.type("mnoz", "300").press("ENTER");
    const auto save = [this] {
        user.click("Ulož");
        while (user.isAsked("cena"))
            user.click("OK");
    };
    save();
    user.click("Skončit").pick("polozky", "V0550C9D").click("edituj");
    user.type("mnoz", "250").press("ENTER");
    while (user.isAsked("k dispozici"))
        user.click("OK");
    save();
    const auto live = [this](const DocumentNumber& order) {
        QStringList rows;
        for (const Record& serial : books->unit("SK").open(skschb::table).all()) {
            if (serial.padded(skschb::cislopz).startsWith(order.padded()) && !serial[skschb::zruseno])
                rows << serial.padded(skschb::scislo).trimmed() + " " + serial[skschb::mnoz].toString(0);
        }
        return rows;
    };
    // A stored item's save closes its window.
    user.pick("polozky", "V0550C9D").click("edituj");
    user.pick("provedeni", "X1").press("ENTER");
    user.click("mnoz").press("ENTER");
    while (user.isAsked("k dispozici"))
        user.click("OK");
    save();
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
    DocumentNumber order;
    for (const Record& header : openHeaders(books->unit("OP")).all())
        order = header[sypohb::doklad];
    EXPECT_THAT(live(order), testing::ElementsAre("X1        |  |  |  | 250"));
}

// A weight of nothing is refused by its own message. A saved item's contract and order numbers are those
// that the next new item of the document starts with.
TEST_F(ReceivedOrderItemEdges, AWeightOfNothingIsRefusedAndTheNextItemTakesTheNumbersOfTheLast) {
    startItem();
    user.type("lokace", "TA").press("ENTER");
    user.type("druh", "V").press("ENTER").type("prumer", "5,5").press("ENTER");
    user.type("jakost", "C9D").press("ENTER").type("provedeni", "C").press("ENTER");
    user.type("mnoz", "0").press("ENTER");
    user.click("Ulož").sees("Není naplněno množství materiálu").click("OK");
    EXPECT_EQ(user.title(), "Položka objednávky drátu");
    user.type("mnoz", "100").press("ENTER");
    user.type("zeme", "KS-7").press("ENTER").type("skp", "OBJ-9").press("ENTER");
    user.click("Ulož");
    while (user.isAsked("cena"))
        user.click("OK");
    // The window stays for the next new item.
    ASSERT_EQ(user.title(), "Položka objednávky drátu");
    EXPECT_EQ(user.text("mnoz").remove(' '), "1,000") << "a new item of 1";
    EXPECT_EQ(user.text("zeme"), "KS-7");
    EXPECT_EQ(user.text("skp"), "OBJ-9");
}

// The window's captions. An item of 300 kg of the batch C9D saved and reopened shows its elements back, the
// winding closed for rod, and nothing available until its batches are listed; leaving its weight without
// passing through "Provedení" holds it to those availabilities of nothing, so only "Uvedené množství není k
// dispozici" is told, no question, and the weight stays.
TEST_F(ReceivedOrderItemEdges, AReopenedItemsWeightIsHeldToNothingUntilItsBatchIsEntered) {
    startItem();
    for (const char* caption :
         {"Lokace", "Druh materiálu", "Průměr", "Jakost", "Návin", "Provedení", "K dispozici", "Hmotnost",
          "Kusy", "Číslo kupní smlouvy", "Popis", "Číslo objednávky"})
        user.sees(caption);
    user.type("lokace", "TA").press("ENTER");
    user.type("druh", "V").press("ENTER").type("prumer", "5,5").press("ENTER");
    user.type("jakost", "C9D").press("ENTER").type("provedeni", "C").press("ENTER");
    user.type("mnoz", "300").press("ENTER");
    user.click("Ulož");
    while (user.isAsked("cena"))
        user.click("OK");
    user.click("Skončit").pick("polozky", "V0550C9D").click("edituj");
    EXPECT_EQ(user.text("druh"), "V");
    EXPECT_EQ(user.text("prumer"), "5,50");
    EXPECT_EQ(user.text("jakost"), "C9D");
    EXPECT_FALSE(user.isEnabled("navin"));
    EXPECT_EQ(user.text("disp"), "0,000");
    EXPECT_EQ(user.text("cdisp"), "0,000") << "nothing is shown available before the batches are listed";
    user.click("mnoz").press("CTRL+A").type("200").press("ENTER");
    if (user.isAsked("Chcete čerpat jiné provedení?")) {
        ADD_FAILURE() << "asked whether to draw on another batch instead of being told";
        user.click("OK");
    } else {
        user.sees("Uvedené množství není k dispozici").click("OK");
    }
    EXPECT_EQ(user.text("mnoz").remove(' '), "200,000");
    EXPECT_NE(user.focus(), "mnoz");
}

} // namespace
} // namespace tavelorn
