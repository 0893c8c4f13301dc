// The coded texts in which a vending machine's service document keeps the machine's options, menu and
// placement: what each window writes must read back the same, and what older installations stored must read
// as they meant it.

#include "vending/machines/description_coding.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The two choices are written even at their defaults, while flags and contact texts appear only
// when set. An empty text and "BOK;1|SKL;1|" therefore read as the same options.
TEST(MachineDescription, OptionsAreWrittenInTheirOrderAndReadBackTheSame) {
    const MachineOptions none;
    EXPECT_EQ(readOptions(""), none) << "no flags, the first foil and the internal store";
    EXPECT_EQ(writeOptions(none), "BOK;1|SKL;1|");

    const MachineOptions some{.tokens = true, .foil = 2, .store = 2, .padlock = true};
    EXPECT_EQ(writeOptions(some), "MPZET|BOK;2|SKL;2|KLVIZ|");
    // The order matters only to the writer: the reader looks for each tag on its own, so both
    // texts give back the same options.
    EXPECT_EQ(writeOptions(some, OptionsOrder::FoilFirst), "BOK;2|SKL;2|MPZET|KLVIZ|");
    EXPECT_EQ(readOptions("BOK;2|SKL;2|MPZET|KLVIZ|"), some);

    const MachineOptions all{.tokens = true,
                             .infraport = true,
                             .foil = 2,
                             .machineKey = true,
                             .padlock = true,
                             .cashBox = true,
                             .repairName = "Jaroslav Dvořáček-Ne",
                             .repairPhone = "602 111 222"};
    EXPECT_EQ(readOptions(writeOptions(all)), all) << "a name of exactly 20 characters reads back whole";
    EXPECT_EQ(readOptions("OJM;Novák|OTL;602|KLKAS|").repairName, "Novák") << "up to its end, not beyond";
    EXPECT_EQ(readOptions("BOK;x|").foil, 1) << "a digit that is no choice";
}

TEST(MachineDescription, MenusOfTheSettingsWindowsKeepTheirFixedWidths) {
    NamedMenu drinks;
    drinks[0] = 7;  // Káva černá
    drinks[13] = 0; // Bílá čokoláda on the menu for nothing
    // Each drink takes ten characters: a five-letter tag, a semicolon, the price right-justified
    // to three and the closing bar. An unset drink writes nothing, which keeps it distinct from
    // one priced 0.
    EXPECT_EQ(writeNamedDrinks(drinks), "KACER;  7|COBIL;  0|");
    EXPECT_EQ(readNamedDrinks("KACER;  7|COBIL;  0|"), drinks) << "a price of 0 keeps its drink on the menu";

    const Shelf tenth{.used = true, .price = 25, .codes = {"TATRANKA", "", "BAGETA"}};
    const QString shelf = writeShelf(tenth, 10);
    // 54 is the four-character tag, its semicolon, three characters of price, three codes padded
    // to 15 each and the closing bar: 4 + 1 + 3 + 45 + 1. The tenth shelf is tagged "A", so the
    // tag stays one character wide and the offsets hold.
    EXPECT_EQ(shelf.size(), 54);
    EXPECT_TRUE(shelf.startsWith("BAGA; 25TATRANKA       ")) << shelf.toStdString();
    const Shelf read = readShelf(shelf, 10);
    EXPECT_EQ(read.price, 25);
    EXPECT_THAT(read.codes, ElementsAre("TATRANKA", "", "BAGETA"));
    EXPECT_FALSE(readShelf(shelf, 1).used) << "another shelf's tag";
    EXPECT_EQ(writeShelf({}, 3), "");

    SlotLine line;
    line[0] = {.price = 12, .code = "KOLA"};
    line[5] = {.price = 9, .code = ""}; // priced, without its code
    // The flags choose which slots are written, here 0 and 5. A slot is 18 characters, 3 of price
    // and 15 of code, without tag or separator, so slot 5 starts at 5 × 18 = 90 and unused slots
    // must stay as blanks.
    const QString slots = writeSlotLine(line, {true, false, false, false, false, true});
    EXPECT_EQ(slots.size(), 180);
    EXPECT_EQ(slots.mid(0, 18), " 12KOLA           ");
    EXPECT_EQ(slots.mid(90, 18), "  9               ");
    const SlotLine back = readSlotLine(slots);
    EXPECT_TRUE(back[0].used());
    EXPECT_FALSE(back[5].used()) << "no code, no slot in use";
    EXPECT_EQ(back[5].price, 9) << "though its price is read";
    EXPECT_EQ(readSlotLine(" 12KOLA")[0].code, "KOLA") << "a short row reads as blanks beyond its end";
}

TEST(MachineDescription, TheDrinkListSpreadsOverRowsWithItsOptionsAfterTheLastPiece) {
    const QString options = "BOK;1|SKL;2|";
    const QString menu = QString("X").repeated(450);
    const std::optional<QStringList> rows = writeMenu(menu, options);
    ASSERT_TRUE(rows);
    // 450 characters split into pieces of 200, 200 and 50, and the options take the fourth row.
    ASSERT_EQ(rows->size(), 4);
    EXPECT_EQ((*rows)[2].size(), 50);
    EXPECT_EQ((*rows)[3], options);
    const StoredMenu stored = readMenu(*rows);
    EXPECT_EQ(stored.menu, menu);
    EXPECT_EQ(stored.options, options);
    EXPECT_THAT(*writeMenu("", options), ElementsAre("", options)) << "an empty menu, the options in s+1";

    // Shrunk to 150: the options go into s+1 and the older pieces after it are never read.
    QStringList shrunk = *rows;
    // Row 2 still holds 50 old characters and row 3 the old options. Reading stops at the options
    // now in row 1, so the leftovers do no harm.
    shrunk[0] = QString("Y").repeated(150);
    shrunk[1] = options;
    EXPECT_EQ(readMenu(shrunk).menu, QString("Y").repeated(150));

    // Five rows are read. 800 characters fill four and leave the fifth for the options; one more
    // character would need a fifth piece, so nothing is written at all.
    EXPECT_FALSE(writeMenu(QString("X").repeated(801), options)) << "the options would lie beyond what is read";
    EXPECT_TRUE(writeMenu(QString("X").repeated(800), options));

    // The options of the other settings windows begin with a flag, so they are taken for the menu.
    EXPECT_FALSE(readMenu({"MPZET|BOK;2|SKL;1|", "", "", "", ""}).options);

    const QString entries = menuEntry("ESP", 25, "  Espresso  ") + menuEntry("CAPPU", 0, "");
    EXPECT_EQ(entries, "ESP  ; 25;Espresso|CAPPU;  0;|");
    EXPECT_EQ(findInMenu(entries, "ESP").price, 25);
    EXPECT_EQ(findInMenu(entries, "ESP").description, "Espresso");
    // A missing key reads as price 0, just as a listed drink for nothing does, so the price alone
    // does not tell them apart.
    EXPECT_EQ(findInMenu(entries, "LATTE").price, 0);
}

TEST(MachineDescription, APlacementWritesOnlyWhatIsSet) {
    struct Case {
        Placement placement;
        const char* text;
    };
    // Lengths are stored in tenths, right-justified to five characters without a decimal point:
    // 12.5 becomes "  125" and 9999 becomes "99990". Floor and movers take two characters.
    const Case cases[]{
        {{}, ""},
        {{.floor = 3, .water = Decimal::fromScaled(125, 1), .drilling = "2x"}, "PAT; 3|PVO;  125|VRT;2x|"},
        {{.floor = 99, .movers = 2, .electric = Decimal::fromScaled(1, 1), .electricTrunking = 9999},
         "PAT;99|STE; 2|PEE;    1|PEL;99990|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(writePlacement(c.placement), c.text);
        EXPECT_EQ(readPlacement(c.text), c.placement);
    }
    const QString drilling = QString("v").repeated(120);
    EXPECT_EQ(readPlacement("VRT;" + drilling + "|").drilling.size(), 100) << "cut to its width on reading";
    // The drilling text is written last, so it may contain a bar itself; the repair name, with a
    // field after it, ends at its first bar.
    EXPECT_EQ(readPlacement("VRT;do zdi|vedle|").drilling, "do zdi|vedle") << "up to the field's last end";
    EXPECT_EQ(readPlacement("Stará poznámka o automatu"), Placement{});
    EXPECT_EQ(readPlacement("PAT;x3|").floor, 0) << "what spells no number";
}

} // namespace
} // namespace tavelorn
