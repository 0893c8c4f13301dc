// The stock look-up of a location and the stock card of an item: figures, FIFO values, limits and margin,
// reached from the stock module's window.

#include "stock_card_firm.h"

#include "codelists/module.h"
#include "documents/module.h"
#include "documents/stock/stock_card.h"
#include "documents/stock/stock_lookup.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Follows the ordinary ways through the stock windows: from the module window to the look-up, on
// to a card and its details, and back to the rows that a save leaves behind. The stock comes from
// StockCardFirm, and the expected figures can be worked out by hand from its few documents.
// openCard leaves three windows open, which matters to the tests that count them or switch between
// them by title. Some tests start at the look-up instead, or call the price functions without any
// window.
struct StockCardWindows : StockCardFirm {
    /// The stock module's window, its look-up and the card of A1.
    User& openCard() {
        user.start([] { GENMODUL("SK"); }).click("Stav zásob");
        return user.pick("polozky", "A1").click("Zobrazit");
    }
};

// The 12 pieces sold use up the 10 at 100 and 2 of the 5 at 130, which leaves 3 in stock at 130.
// The order's 2 pieces are not permitted, so all 3 count as free and only the surplus falls to 3 −
// 2 = 1.
TEST_F(StockCardWindows, TheCardShowsTheFiguresAndTheFifoValuesOfTheItem) {
    openCard();
    ASSERT_EQ(user.title(), "Stav zásob A1");
    EXPECT_EQ(user.text("prijem"), "15,000");
    EXPECT_EQ(user.text("vydej"), "12,000");
    EXPECT_EQ(user.text("skutecny"), "3,000");
    EXPECT_EQ(user.text("objvyd"), "2,000") << "the order waits on the level ordered";
    EXPECT_EQ(user.text("volne"), "3,000");
    EXPECT_EQ(user.text("nadbytecne"), "1,000");
    EXPECT_EQ(user.text("skladova"), "130,00") << "what is left came in at 130";

    user.click("detprijem");
    EXPECT_EQ(user.title(), "Přehled příjmu pro A1");
    // The first receipt is used up and holds no value; the second still holds 3 × 130 = 390.
    EXPECT_THAT(user.column("polozky", "Zbývá v ceně"), ElementsAre("0,00", "390,00"));
    EXPECT_THAT(user.column("polozky", "Cena"), ElementsAre("1 000,00", "650,00"));
    user.click("Skončit");
    user.click("detobjvyd");
    EXPECT_THAT(user.column("polozky", "Doklad"), ElementsAre(order.text()));
    user.click("Skončit");

    // Sold for 12 × 200 = 2400 at a cost of 10 × 100 + 2 × 130 = 1260, which leaves 1140, and 1140
    // ÷ 1260 is 90,476 %.
    user.click("Přehled marží").sees("Marže na prodaných zásobách činí: 1140,00 (90,476%)").click("OK");
}

// The button is pressed twice with the module window in front, and the second press must bring the
// existing look-up forward. The window count would be 3 if it opened another.
TEST_F(StockCardWindows, TheModuleWindowKeepsOneLookUpForItsUnit) {
    user.start([] { GENMODUL("SK"); });
    EXPECT_EQ(user.title(), "SK - Sklad a služby : 01 Sklad a služby");
    user.click("Stav zásob").switchTo("SK - ").click("Stav zásob");
    EXPECT_EQ(user.windows().size(), 2) << "the module window and one look-up";
    user.switchTo("SK - ").click("Číselníky").choose("Skladové číselníky", "Skladové lokace");
    EXPECT_EQ(user.title(), "Skladové lokace");
}

// Saving covers both cases: A1 has a row that is updated, while C3 is a new item that no document
// has moved, so the empty card has to make its row.
TEST_F(StockCardWindows, TheLimitsAreStoredAndAnEmptyCardMakesTheRowOfAnotherItem) {
    openCard().type("minstav", "4").type("maxstav", "20").click("Ulož");
    EXPECT_EQ(books.state("A1")[skstlo::minstav], 4_d);
    EXPECT_EQ(books.state("A1")[skstlo::maxstav], 20_d);

    books.addItem("C3");
    user.switchTo("01 - ").click("Vložit");
    ASSERT_EQ(user.title(), "Stav zásob ");
    // A card without a code is refused but stays open, so the code can be typed into the same card
    // afterwards.
    user.click("Ulož").sees("Vyplňte kód položky").click("OK");
    user.type("kod", "C3").type("minstav", "2").click("Ulož");
    EXPECT_EQ(books.state("C3")[skstlo::minstav], 2_d);
    // The new row carries the limit but no stock, since setting a limit moves no goods.
    EXPECT_EQ(books.state("C3")[skstlo::stav], 0_d);
}

// The 7 is typed but never saved. Asking for the same row again brings the open card forward, and
// it drops the typed value in favour of the stored 0.
TEST_F(StockCardWindows, ACardIsOnePerRowAndRereadsItsRowWhenActivated) {
    openCard().type("minstav", "7").press("TAB");
    user.switchTo("01 - ").click("Zobrazit");
    EXPECT_EQ(user.windows().size(), 3) << "the module window, the look-up and one card";
    EXPECT_EQ(user.text("minstav"), "0,000") << "what was not saved is read again from the row";
    // Booked while the card is open; the card shows 3 + 1 = 4 only after it has been left and
    // activated again.
    books.write("FP", {{"A1", 1, 130}});
    user.switchTo("01 - ").switchTo("Stav zásob A1");
    EXPECT_EQ(user.text("skutecny"), "4,000");
}

// The permitted SB has not been issued, so it still counts as in stock, but it is held for the
// order and so is not at disposal.
TEST_F(StockCardWindows, PiecesInTheFifoLayersLeaveOutThoseThatAnIssueHolds) {
    firm.database().setComment("SCROHB");
    books.addItem("S1", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "S1", .mnoz = 3, .price = 100, .serialNumbers = {"SA", "SB", "SC"}}});
    const DocumentNumber held =
        books.write("OP", {{.kod = "S1", .mnoz = 1, .price = 200, .serialNumbers = {"SB"}}});
    books.permit(held);
    user.start([] { STAVZB(); }).pick("polozky", "S1").click("Zobrazit");
    user.click("detskut");
    EXPECT_EQ(user.title(), "Přehled kusů na skladě pro S1");
    EXPECT_THAT(user.column("polozky", "Sériové číslo"), ElementsAre("SA", "SB", "SC"));
    user.click("Skončit").click("detdisp");
    EXPECT_THAT(user.column("polozky", "Sériové číslo"), ElementsAre("SA", "SC"));
}

// The fixture leaves the working date at 5 March 2026, so the row valid from 1 January holds and
// the one from 1 June does not yet.
TEST_F(StockCardWindows, SellingPricesComeFromThePriceListOfTheWorkingDate) {
    const Unit stock = books.unit("SK");
    Cursor list = stock.open(skcsci::table);
    list.insert({{skcsci::kod, QString("B7")}, {skcsci::platiod, Date(2026, 1, 1)}, {skcsci::cena1, 121_d}});
    list.insert({{skcsci::kod, QString("B7")}, {skcsci::platiod, Date(2026, 6, 1)}, {skcsci::cena1, 242_d}});
    Cursor cards = stock.open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("B7"));
    // Marks the listed prices of B7 as including VAT, so the 121 is the price with VAT and the
    // price without it has to be worked out: 121 less 21 is 100.
    cards.update({{skcisl::sdph, true}});

    const CardPrices prices = cardPrices(stock, "01", "B7");
    EXPECT_EQ(prices.withVat, 121_d) << "the price that holds on the working date includes VAT";
    EXPECT_EQ(prices.withoutVat, 100_d);
    EXPECT_EQ(prices.stock, 40_d);
    EXPECT_EQ(listedPrice(stock, "B7", Date(2026, 7, 1)), 242_d);
    // A date before the first row finds no valid price; the result is then the row with the latest
    // start, not the one nearest to the date.
    EXPECT_EQ(listedPrice(stock, "B7", Date(2025, 7, 1)), 242_d) << "before all rows, the latest one";
    EXPECT_EQ(listedPrice(stock, "X1", Date(2026, 7, 1)), 0_d);
}

// A1 already has a state row, so saving an empty card with its code would be a correction of that
// row. The missing right must stop it there, although the card was opened by the button for
// inserting.
TEST_F(StockCardWindows, AnEmptyCardHoldsToTheRightsOfTheLocation) {
    firm.set("EDIT", false, {.module = "SK", .list = "STLO"});
    firm.set("PRCENA", false, {.module = "SK", .list = "STLO"});
    user.start([] { STAVZB(); }).click("Vložit");
    EXPECT_FALSE(user.isVisible("prodbez")) << "selling prices stay hidden on an empty card too";
    user.type("kod", "A1").click("Ulož").sees("nemáte právo opravovat").click("OK");
    EXPECT_EQ(books.state("A1")[skstlo::minstav], 0_d);
}

// Goes from the whole list to a filtered one and opens the overview from the single row left.
TEST_F(StockCardWindows, TheLookUpListsTheLocationByCodeAndTheStateAcrossLocations) {
    user.start([] { STAVZB(); });
    EXPECT_EQ(user.title(), "01 - Sklad a služby : 01 Hlavní sklad");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "B7"));
    user.type("vyber", "B").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("B7"));
    user.click("Přehled");
    EXPECT_EQ(user.title(), "Přehled stavu");
    EXPECT_THAT(user.column("polozky", "Stav"), ElementsAre("2,000"));
    user.click("Zavřít");
    // The filter B is still in its box, yet the value covers the whole location: 3 × 130 for A1
    // and 2 × 40 for B7 make 470.
    user.click("Hodnota zboží v lokaci").sees("470,00").click("OK");
}

// For such a location the file takes the place of the state rows, and both buttons that lead to a
// card are hidden.
TEST_F(StockCardWindows, ALocationKeptOutsideIsListedFromItsStateFile) {
    QTemporaryDir folder;
    const QString file = folder.path() + "/STAV.EST";
    // Each line holds the location in 2 characters, the code filled up to 15 and the quantity set
    // to the right in 12. The line of 01 must be passed over when 02 is listed.
    writeText(file, "02" + QString("A1").leftJustified(15) + "      12,500\r\n" + "01" +
                        QString("B7").leftJustified(15) + "       1,000\r\n");
    books.addLocation("02", {{skjelo::loknazev, "Prodejna"}, {skjelo::exsoubor, file}});
    books.addLocation("03", {{skjelo::loknazev, "Zakázaná"}});
    books.write("FP", {{.kod = "B7", .mnoz = 1, .price = 40, .lokace = "02"}}); // not in the file
    firm.set("LOKPRIST", false, {.module = "SK", .unit = "01", .location = "03"});

    user.start([] { STAVZB(); }).click("Změna aktuální lokace");
    EXPECT_THAT(user.menu(), testing::Not(testing::Contains("03 Zakázaná")));
    user.choose("02 Prodejna");
    EXPECT_EQ(user.title(), "01 - Sklad a služby : 02 Prodejna");
    EXPECT_EQ(user.notice(), "") << "the notice of the switch goes with it";
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1"));
    EXPECT_THAT(user.column("polozky", "Stav"), ElementsAre("12,500"));
    EXPECT_FALSE(user.isVisible("zobrazit"));
    EXPECT_FALSE(user.isVisible("vlozit"));

    // Going back to 01 must return to the state rows and give the buttons back.
    user.click("Změna aktuální lokace").choose("01 Hlavní sklad");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "B7"));
    EXPECT_TRUE(user.isVisible("zobrazit"));
}

// The window is asked through vratlokaci, which returns once the user has chosen or closed it. A
// location without the right to issue is refused with a message and the window stays open for
// another choice.
TEST_F(StockCardWindows, TheStateAcrossLocationsGivesBackOnlyALocationThatMayIssue) {
    books.addLocation("02", {{skjelo::loknazev, "Prodejna"}});
    books.write("FP", {{.kod = "A1", .mnoz = 1, .price = 100, .lokace = "02"}});
    firm.set("DODOBCHVYD", false, {.module = "SK", .unit = "01", .location = "02"});
    // Starts with a text that no location has, so a value that was never given back cannot be
    // mistaken for an empty one.
    QString chosen = "nothing yet";
    user.start([&chosen] {
        const auto window = Window::create<zbstav>("vyber", "A1", "01");
        chosen = window->vratlokaci();
    });
    EXPECT_EQ(user.title(), "Přehled stavu");
    user.pick("polozky", "02").click("Akt. lokaci").sees("Z této lokace nemáte právo vydávat.").click("OK");
    user.pick("polozky", "01").click("Akt. lokaci");
    EXPECT_EQ(chosen, "01");

    user.start([&chosen] {
        const auto window = Window::create<zbstav>("vyber2", "A1", "01");
        chosen = window->vratlokaci();
    });
    // The variable still holds 01 from the first window, so the empty text proves that closing
    // gave back a result of its own.
    user.click("Zavřít");
    EXPECT_EQ(chosen, "") << "closed, it gives back no location";
}

} // namespace
} // namespace tavelorn
