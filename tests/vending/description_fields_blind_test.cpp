// The coded texts of a vending machine's description, worked by hand from the coding alone: every option and
// every named drink in its place, tags found at their first occurrence wherever they stand, and the widths of
// prices, shelves and lengths at their largest.

#include "vending/machines/description_coding.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Every option set: the first three windows write the flags around the two choices, the drink list window the
// two choices first, so that its options begin with "BOK;".
TEST(MachineDescriptionFields, EveryOptionHasItsPlaceInBothOrders) {
    const MachineOptions all{.tokens = true,
                             .infraport = true,
                             .foil = 2,
                             .store = 2,
                             .machineKey = true,
                             .padlock = true,
                             .cashBox = true,
                             .repairName = "Novák",
                             .repairPhone = "602 111 222"};
    EXPECT_EQ(writeOptions(all), "MPZET|MPINF|BOK;2|SKL;2|KLAUT|KLVIZ|KLKAS|OJM;Novák|OTL;602 111 222|");
    EXPECT_EQ(writeOptions(all, OptionsOrder::FoilFirst),
              "BOK;2|SKL;2|MPZET|MPINF|KLAUT|KLVIZ|KLKAS|OJM;Novák|OTL;602 111 222|");
    EXPECT_EQ(readOptions("OTL;602 111 222|KLKAS|OJM;Novák|SKL;2|KLVIZ|BOK;2|KLAUT|MPINF|MPZET|"), all)
        << "each tag is found wherever it stands";

    struct Case {
        const char* text;
        int foil;
        int store;
        const char* name;
    };
    for (const Case& c : {Case{"BOK;2|BOK;1|", 2, 1, ""}, Case{"SKL;2|", 1, 2, ""},
                          Case{"OJM;Jana|OJM;Petr|", 1, 1, "Jana"}, Case{"OJM;|", 1, 1, ""}}) {
        SCOPED_TRACE(c.text);
        const MachineOptions read = readOptions(c.text);
        EXPECT_EQ(read.foil, c.foil) << "the first occurrence";
        EXPECT_EQ(read.store, c.store);
        EXPECT_EQ(read.repairName, c.name);
    }
}

// The fourteen named drinks in the order of their table, each priced by its number, and the largest price.
TEST(MachineDescriptionFields, TheNamedDrinksAreWrittenInTheirOrderWithThreeCharacterPrices) {
    NamedMenu drinks;
    for (int k = 0; k < 14; ++k)
        drinks[k] = k + 1;
    EXPECT_EQ(writeNamedDrinks(drinks),
              "KACER;  1|KACUK;  2|KAMLE;  3|KACUM;  4|MOKAC;  5|COKOL;  6|CAPUC;  7|"
              "CAJXX;  8|POLEV;  9|COVAN; 10|COMAN; 11|LATMA; 12|COMLE; 13|COBIL; 14|");
    EXPECT_EQ(readNamedDrinks(writeNamedDrinks(drinks)), drinks);

    NamedMenu dearest;
    dearest[7] = 999; // Čaj
    EXPECT_EQ(writeNamedDrinks(dearest), "CAJXX;999|");
    // Read from the tag wherever it stands, the price at offsets 6 to 8; what spells no number reads 0.
    const NamedMenu read = readNamedDrinks("POLEV; 12|CAJXX;abc|");
    EXPECT_EQ(read[8], 12);
    EXPECT_EQ(read[7], 0) << "on the menu, at a price that reads 0";
    EXPECT_FALSE(read[0]) << "a drink without its tag is not on the menu";
}

// Each shelf has its own character in its tag, and the offsets count from the tag wherever it stands.
TEST(MachineDescriptionFields, EachShelfIsTaggedByItsCharacter) {
    const Shelf first{.used = true, .price = 999, .codes = {"KOLA", "FANTA", "SPRITE123456789"}};
    EXPECT_EQ(writeShelf(first, 1), "BAG1;999KOLA           FANTA          SPRITE123456789|");
    for (int shelf = 2; shelf <= 9; ++shelf) {
        SCOPED_TRACE(shelf);
        EXPECT_TRUE(writeShelf(first, shelf).startsWith(QString("BAG%1;999").arg(shelf)));
    }
    const Shelf moved = readShelf("xx" + writeShelf(first, 4), 4);
    EXPECT_TRUE(moved.used);
    EXPECT_EQ(moved.price, 999);
    EXPECT_THAT(moved.codes, ElementsAre("KOLA", "FANTA", "SPRITE123456789"));
    const Shelf none = readShelf("stará poznámka", 4);
    EXPECT_FALSE(none.used);
    EXPECT_EQ(none.price, 0);
}

// A slot line holds slots 10·L … 10·L + 9 at offsets of 18; the last slot of the line is at 162.
TEST(MachineDescriptionFields, TheLastSlotOfALineIsAtItsEnd) {
    SlotLine line;
    line[9] = {.price = 999, .code = "ABCDEFGHIJKLMNO"};
    const QString slots =
        writeSlotLine(line, {false, false, false, false, false, false, false, false, false, true});
    EXPECT_EQ(slots.size(), 180);
    EXPECT_EQ(slots.mid(162), "999ABCDEFGHIJKLMNO");
    EXPECT_EQ(slots.left(162), QString(162, u' '));
    EXPECT_EQ(readSlotLine(slots)[9].code, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(writeSlotLine(SlotLine{}, {}), QString(180, u' ')) << "a line with no slot in use is blank";
}

// The drink list: a menu of 201 characters takes two pieces and puts the options third; a key is found at
// its first occurrence, its description up to the next end of entry.
TEST(MachineDescriptionFields, TheDrinkListsPiecesAndKeysAreFoundWhereTheCodingPutsThem) {
    const QString options = "BOK;2|SKL;1|";
    const std::optional<QStringList> rows = writeMenu(QString("X").repeated(201), options);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ((*rows)[0].size(), 200);
    EXPECT_EQ((*rows)[1], "X");
    EXPECT_EQ((*rows)[2], options);
    ASSERT_EQ(writeMenu(QString("X").repeated(200), options)->size(), 2) << "200 characters fit in one";

    const QString menu =
        menuEntry("LATTE", 999, "Velké latte s pěnou a skořicíX") + menuEntry("LATTE", 5, "druhé");
    EXPECT_EQ(menu.left(17), "LATTE;999;Velké l");
    EXPECT_EQ(findInMenu(menu, "LATTE").price, 999) << "the first occurrence";
    EXPECT_EQ(findInMenu(menu, "LATTE").description, "Velké latte s pěnou a skořicíX")
        << "30 characters, whole";
    EXPECT_EQ(readMenu({"KAVA1; 10;Malá|", "BOK;2|SKL;2|", "zbytek", "", ""}).menu, "KAVA1; 10;Malá|")
        << "the options field ends the scan";
}

// Lengths and counts at their largest and smallest, each tag found at its first occurrence.
TEST(MachineDescriptionFields, APlacementsNumbersKeepTheirWidths) {
    const Placement largest{.floor = 99,
                            .movers = 99,
                            .water = 9999,
                            .waterTrunking = 9999,
                            .electric = 9999,
                            .electricTrunking = 9999,
                            .drilling = QString("d").repeated(100)};
    EXPECT_EQ(writePlacement(largest), "PAT;99|STE;99|PVO;99990|PVL;99990|PEE;99990|PEL;99990|VRT;" +
                                           QString("d").repeated(100) + "|");
    EXPECT_EQ(readPlacement(writePlacement(largest)), largest);
    const Placement smallest{.water = Decimal::fromScaled(1, 1), .waterTrunking = Decimal::fromScaled(1, 1)};
    EXPECT_EQ(writePlacement(smallest), "PVO;    1|PVL;    1|");
    EXPECT_EQ(readPlacement("PAT; 7|PAT; 8|").floor, 7);
    EXPECT_EQ(readPlacement("VRT;vedle|").drilling, "vedle") << "without a closing mark after it";
    EXPECT_EQ(readPlacement("VRT;vedle").drilling, "vedle") << "to the end of the field";
}

// The repair contact's name of its largest, twenty characters, is written and read back whole; a name is read
// up to its "|", and what follows it is never part of it.
TEST(MachineDescriptionFields, ARepairNameOfTwentyIsReadWholeAndNoneReadsPastItsEnd) {
    const QString twenty = "Jaroslav Dvořáček Ml";
    ASSERT_EQ(twenty.size(), 20);
    MachineOptions named;
    named.repairName = twenty;
    named.repairPhone = "+420 602 111 222 333";
    const QString written = writeOptions(named);
    EXPECT_EQ(written, "BOK;1|SKL;1|OJM;Jaroslav Dvořáček Ml|OTL;+420 602 111 222 333|");
    EXPECT_EQ(readOptions(written).repairName, twenty);
    EXPECT_EQ(readOptions(written).repairPhone, "+420 602 111 222 333");
    EXPECT_EQ(readOptions("OJM;Jana|Dvořák|").repairName, "Jana");
}

} // namespace
} // namespace tavelorn
