// The stock card and the stock look-up at their edges: a row that another user removed meanwhile, the detail
// windows' captions, the serial-number buttons, the margins of an item that was never sold, an empty card
// that finds the row of its item, and the look-up's buttons, rights and filters.

#include "stock_card_firm.h"

#include "codelists/module.h"
#include "core/context/session.h"
#include "core/context/unit_tables.h"
#include "core/messages.h"
#include "documents/module.h"
#include "documents/stock/stock_lookup.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/row_colours.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Drives the stock windows as a user would, over the goods that StockCardFirm books, and changes
// the tables behind their back to see what the windows make of it. A typical test prepares rows or
// rights first, opens the look-up through STAVZB, goes on to a card and compares the texts shown.
// The helpers that touch state rows work on location 01 and bypass the windows, so an open window
// still shows what it read before. Switching to another window and back is what makes it read its
// rows again.
struct StockCardEdges : StockCardFirm {
    // The row must be listed in the look-up, since the card is opened from the picked row. The
    // look-up stays open behind the card, so tests can switch back to it by its title, which
    // starts with "01 - ". The user is returned so that further steps can be chained.
    User& openCard(const QString& code) {
        user.start([] { STAVZB(); });
        return user.pick("polozky", code).click("Zobrazit");
    }

    // Plays the other user: the row goes straight from the table, without any window being told.
    // The index is led by the location, so only the row of 01 is removed; the same code at another
    // location would stay.
    void removeStateRow(const QString& code) {
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        ASSERT_TRUE(states.seek("01", code));
        states.remove();
    }

    // Counts instead of merely seeking, so a test can tell a missing row (0) from an updated one
    // (1) and from one added twice (2).
    int stateRows(const QString& code) {
        int count = 0;
        // The comparison inside the loop counts a row only when its code is exactly the one asked
        // for, so a longer code with the same beginning could not raise the count.
        for (const Record& row : books.unit("SK").open(skstlo::table, "kod").startingWith("01", code))
            count += row[skstlo::kod] == code;
        return count;
    }

    // Alters the item itself, not its state at a location, which is why the seek takes the code
    // alone. The item must exist, or the assertion ends the helper before anything is updated.
    void changeCard(const QString& code, const Changes& changes) {
        Cursor cards = books.unit("SK").open(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek(code));
        cards.update(changes);
    }
};

// The figures are first seen as 3,000, so the later noughts can only come from the card reading
// again after the row has gone. Saving a limit then must neither fail nor bring the row back.
TEST_F(StockCardEdges, ARowRemovedMeanwhileShowsNoughtAndIsNotWrittenAgain) {
    openCard("A1");
    ASSERT_EQ(user.text("skutecny"), "3,000");
    removeStateRow("A1");
    // The card is already open when the row goes; leaving it for the look-up and returning
    // activates it, and that is when it looks for its row again.
    user.switchTo("01 - ").switchTo("Stav zásob A1");
    EXPECT_EQ(user.text("skutecny"), "0,000");
    EXPECT_EQ(user.text("prijem"), "0,000");
    EXPECT_EQ(user.text("objvyd"), "0,000");
    EXPECT_EQ(user.text("nadbytecne"), "0,000");
    user.type("minstav", "4").click("Ulož");
    EXPECT_FALSE(user.windows().contains("Stav zásob A1")) << "the card closes";
    EXPECT_EQ(stateRows("A1"), 0) << "nothing is written for a row that is gone";
}

// Here the row goes before any card exists, so the card is opened from a list that is out of date.
// It still takes its code from the listed row, as the title shows, while the figures fall to
// nought.
TEST_F(StockCardEdges, ARowRemovedBetweenTheListAndTheButtonGivesACardOfNoughts) {
    user.start([] { STAVZB(); }).pick("polozky", "A1");
    removeStateRow("A1");
    // Confirms that the list was not read again in between; otherwise A1 could not be opened and
    // the case would not be tested at all.
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "B7")) << "the list still shows the row";
    user.click("Zobrazit");
    EXPECT_EQ(user.title(), "Stav zásob A1");
    EXPECT_EQ(user.text("skutecny"), "0,000");
    EXPECT_EQ(user.text("vydej"), "0,000");
}

// Each button opens a window of its own, which has to be closed before the next one is pressed,
// because the buttons belong to the card underneath.
TEST_F(StockCardEdges, EachDetailIsCaptionedWithWhatItLists) {
    openCard("A1");
    const std::vector<std::pair<const char*, const char*>> details{
        {"detvydej", "Přehled výdeje pro A1"},
        {"detpovprij", "Přehled povoleného příjmu pro A1"},
        {"detpovvyd", "Přehled povoleného výdeje pro A1"},
        {"detblkprij", "Přehled blokovaného příjmu pro A1"},
        {"detblkvyd", "Přehled blokovaného výdeje pro A1"},
        {"detrezprij", "Přehled rezervovaného příjmu pro A1"},
        {"detrezvyd", "Přehled rezervovaného výdeje pro A1"},
        {"detobjprij", "Přehled objednaného příjmu pro A1"},
        {"detobjvyd", "Přehled objednaného výdeje pro A1"},
    };
    // The trace names the button, so a wrong caption can be told apart from the eight others.
    for (const auto& [button, caption] : details) {
        SCOPED_TRACE(button);
        user.click(button);
        EXPECT_EQ(user.title(), caption);
        user.click("Skončit");
    }
    EXPECT_FALSE(user.isVisible("detskut")) << "A1 keeps no serial numbers";
    EXPECT_FALSE(user.isVisible("detdisp"));
}

// A1 itself keeps no serial numbers, so it is the location's two flags that bring the button up.
// The list of pieces at disposal stays hidden, unlike for an item that keeps numbers itself. The
// flags are set before the card is opened.
TEST_F(StockCardEdges, ALocationThatRecordsSerialNumbersShowsOnlyThePiecesInStock) {
    Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
    ASSERT_TRUE(locations.seek("01"));
    locations.update({{skjelo::scprij, true}, {skjelo::scvyd, true}});
    openCard("A1");
    EXPECT_TRUE(user.isVisible("detskut"));
    EXPECT_FALSE(user.isVisible("detdisp"));
}

// B7 came in as 2 pieces at 40, which is the 80 that the expected margin is measured against. With
// no issue there is no cost of goods sold either, so the percentage on sales has nothing to divide
// by and must still read 0.
TEST_F(StockCardEdges, TheMarginsOfAnItemNeverSoldAreNoughtAndItsStockIsValuedAtTheSellingPrice) {
    // Nothing sold: 0 and 0 %. What is left: 2 × 50 − 80 = 20, 20 × 100 ÷ 80 = 25 %.
    books.addSalePrice("B7", 50);
    openCard("B7");
    // The margin of the remaining stock rests on this price, so the test stops here if the card
    // does not show it.
    ASSERT_EQ(user.text("prodbez"), "50,00");
    user.click("Přehled marží")
        .sees("Přehled marží pro kód B7 na lokaci 01:")
        .sees("Marže na prodaných zásobách činí: 0,00 (0,000%)")
        .sees("Předpokládaná marže pro aktuální stav činí: 20,00 (25,000%)")
        .click("OK");
}

// K1 has never been received, so there are no layers to give a stock price. The only source left
// is the order on its way in.
TEST_F(StockCardEdges, AConsignmentWithoutStockTakesThePriceOfItsPermittedReceipt) {
    // Nothing in stock, a received order of 2 at 55 permitted: (110 − 0 VAT) ÷ 2 = 55.
    books.addItem("K1", {{skcisl::komise, true}});
    const DocumentNumber order = books.write("OV", {{"K1", 2, 55}});
    // Permitting moves the 2 pieces to the level that the card shows as povprij, the quantity by
    // which the amount of the order is divided.
    books.permit(order);
    openCard("K1");
    EXPECT_EQ(user.text("skutecny"), "0,000");
    EXPECT_EQ(user.text("povprij"), "2,000");
    EXPECT_EQ(user.text("skladova"), "55,00");
}

// The limits and the figures hold the same largest value but are written differently: the limits
// as plain digits, the figures with blanks between thousands. Whether a value was taken is read
// from the focus, which leaves the box after TAB only if the value fits.
TEST_F(StockCardEdges, TheLimitsRefuseWhatIsWiderThanTheirMaskAndTheFiguresShowGroups) {
    openCard("A1");
    user.type("minstav", "99999999,999").press("TAB");
    EXPECT_NE(user.focus(), "minstav") << "the largest value of the mask is taken";
    user.type("maxstav", "100000000").press("TAB");
    EXPECT_EQ(user.focus(), "maxstav") << "wider than 99999999.999";
    EXPECT_TRUE(user.isReadOnly("kod") || !user.isEnabled("kod")) << "the card of a row keeps its code";
    // The refused value holds the focus in its box; a 0 fits the mask and lets the user out before
    // the windows are switched.
    user.type("maxstav", "0").press("TAB");

    // The figures take 99 999 999.999: A1 came in 15 and 1 234 567 more.
    books.write("FP", {{"A1", 1234567, 100}});
    // The receipt was booked while the card was open, so the card must be activated again to show
    // it: 15 + 1 234 567 = 1 234 582.
    user.switchTo("01 - ").switchTo("Stav zásob A1");
    EXPECT_EQ(user.text("prijem"), "1 234 582,000");
}

// Eight digits before the comma fill the mask entirely, so any blank put between them would show.
// The one decimal typed is filled up to three.
TEST_F(StockCardEdges, TheLimitsShowTheirMaskWithoutGroups) {
    // The limits take 99999999.999, with no blanks between its digits.
    openCard("A1");
    user.type("minstav", "12345678,5").press("TAB");
    EXPECT_EQ(user.text("minstav"), "12345678,500");
}

// The row of B7 already exists from its receipt, so a card opened empty has to turn into the card
// of that row as soon as the code is entered. Limits of 3 and 9 are stored beforehand to make it
// visible that they were loaded.
TEST_F(StockCardEdges, AnEmptyCardFindsTheRowOfItsItemAndUpdatesIt) {
    Cursor states = books.unit("SK").open(skstlo::table, "kod");
    ASSERT_TRUE(states.seek("01", "B7"));
    states.update({{skstlo::minstav, 3_d}, {skstlo::maxstav, 9_d}, {skstlo::neobj, true}});
    changeCard("B7", {{skcisl::popis, "Šroub M8"}});

    user.start([] { STAVZB(); }).click("Vložit");
    ASSERT_EQ(user.title(), "Stav zásob ");
    user.type("kod", "b7").press("TAB");
    EXPECT_EQ(user.text("kod"), "B7") << "the code is upper case";
    EXPECT_EQ(user.text("popis"), "Šroub M8");
    EXPECT_EQ(user.text("minstav"), "3,000") << "the row's limits";
    EXPECT_EQ(user.text("maxstav"), "9,000");
    EXPECT_TRUE(user.isChecked("neobj"));
    // Only the lower limit is changed. The upper limit of 9 and the stock of 2 must come through
    // the save as they were, which would fail if the card wrote a fresh row over the old one.
    user.type("minstav", "5").click("Ulož");
    EXPECT_EQ(stateRows("B7"), 1) << "the row is updated, not added again";
    EXPECT_EQ(books.state("B7")[skstlo::minstav], 5_d);
    EXPECT_EQ(books.state("B7")[skstlo::maxstav], 9_d);
    EXPECT_EQ(books.state("B7")[skstlo::stav], 2_d);
}

// Leaving the box with a code that no item has opens the list of items directly. Escaping from it
// chooses nothing, and the focus is back in the code box for another try.
TEST_F(StockCardEdges, AnUnknownCodeOnAnEmptyCardOffersTheItemsWithoutAMessage) {
    user.start([] { STAVZB(); }).click("Vložit");
    user.type("kod", "ZZ").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zásob");
    user.press("ESC");
    EXPECT_EQ(user.focus(), "kod");
}

// The filter ZZ matches neither A1 nor B7, which leaves the list without a current row. Both
// buttons that need a row answer with the same message, and the window count proves that no card
// or overview was opened behind it.
TEST_F(StockCardEdges, WithNoRowTheLookUpOpensNothing) {
    user.start([] { STAVZB(); });
    user.type("vyber", "ZZ").press("TAB");
    ASSERT_TRUE(user.rows("polozky").empty());
    user.click("Zobrazit").sees(messageText("SYMODS", 9)).click("OK");
    user.click("Přehled").sees(messageText("SYMODS", 9)).click("OK");
    EXPECT_EQ(user.windows().size(), 1);
}

// X9 gets a state row at 01 but no item, so it is missing from the list although it has 1 piece in
// stock.
TEST_F(StockCardEdges, TheLookUpListsOnlyRowsWithAnItemAndTakesTheCodeInUpperCase) {
    books.unit("SK")
        .open(skstlo::table)
        .insert({{skstlo::lokace, "01"}, {skstlo::kod, "X9"}, {skstlo::stav, 1_d}});
    user.start([] { STAVZB(); });
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "B7"));
    // The box turns the b into B before it filters, so B7 is found by the beginning of its code.
    user.type("vyber", "b").press("TAB");
    EXPECT_EQ(user.text("vyber"), "B");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("B7"));
}

// Each right governs one button, so every round checks that its button is hidden and that the
// other two are still there.
TEST_F(StockCardEdges, TheButtonsFollowTheRightsOfTheLocation) {
    struct Case {
        const char* right;
        bool value;
        const char* hidden;
    };
    // NOLOOK forbids when it is true, while INS and HODNOTA forbid when they are false; the value
    // in each case is therefore the one that hides the button.
    for (const Case& c : {Case{"NOLOOK", true, "zobrazit"}, Case{"INS", false, "vlozit"},
                          Case{"HODNOTA", false, "hodnota"}}) {
        SCOPED_TRACE(c.right);
        firm.set(c.right, c.value, {.module = "SK", .list = "STLO"});
        user.start([] { STAVZB(); });
        EXPECT_FALSE(user.isVisible(c.hidden));
        for (const char* other : {"zobrazit", "vlozit", "hodnota"}) {
            if (QString(other) != c.hidden) {
                EXPECT_TRUE(user.isVisible(other)) << other;
            }
        }
        user.click("Skončit");
        // Setting the opposite value gives the button back; without it the next round would find
        // two buttons hidden and fail on the wrong right.
        firm.set(c.right, !c.value, {.module = "SK", .list = "STLO"});
    }
}

// The look-up is first opened without the setting to show that the filters are absent, then closed
// and opened again with it.
TEST_F(StockCardEdges, UnderEvvTheExtraFiltersNarrowTheList) {
    user.start([] { STAVZB(); });
    EXPECT_FALSE(user.isVisible("komodita"));
    user.click("Skončit");

    changeCard("A1", {{skcisl::komodita, "8471"}, {skcisl::akod, "ALT-1"}, {skcisl::jkpov, "JK9"}});
    firm.set("EVV", true, {.module = "SK", .list = "CISL"});
    user.start([] { STAVZB(); });
    expectBoxesTakeTheirWidths(user, {{"komodita", 10, "abcdefghij", "ABCDEFGHIJ"},
                                      {"akod", 15, "abcdefghijklmno", "ABCDEFGHIJKLMNO"},
                                      {"jkpov", 15, "abcdefghijklmno", "ABCDEFGHIJKLMNO"}});
    // Emptying the boxes takes away any text left from the width check, which would otherwise
    // narrow the list. Both rows must be back before the filters are tried one at a time.
    for (const char* box : {"komodita", "akod", "jkpov"})
        user.type(box, "").press("TAB");
    ASSERT_THAT(user.column("polozky", "Kód"), ElementsAre("A1", "B7"));
    user.type("komodita", "84").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1"));
    // The former filter is cleared in the same step, so A1 is now found by its alternative code
    // alone. The typed alt matches ALT-1 because the box turns it into upper case.
    user.type("komodita", "").type("akod", "alt").press("TAB");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1"));
    // JK9 does not begin with JX, so not even the one item that has this code filled in is left.
    user.type("akod", "").type("jkpov", "JX").press("TAB");
    EXPECT_TRUE(user.rows("polozky").empty());
}

// Takes away one right at a time and goes through all the controls that depend on rights, so that
// a right hiding too much is caught as well as one hiding too little.
TEST_F(StockCardEdges, TheCardShowsWhatTheRightsOfTheLocationAllow) {
    struct Case {
        const char* right;
        std::vector<const char*> hidden;
    };
    const std::vector<const char*> every{"uloz", "marze", "prodbez", "prodvc", "skladova", "cstav", "cdisp"};
    for (const Case& c :
         {Case{"EDIT", {"uloz"}}, Case{"MARZE", {"marze"}}, Case{"PRCENA", {"prodbez", "prodvc"}},
          Case{"SKCENA", {"skladova"}}, Case{"CSTAV", {"cstav", "cdisp"}}}) {
        SCOPED_TRACE(c.right);
        // The right is set for location 01 of unit 01 before the card is opened.
        firm.set(c.right, false, {.module = "SK", .list = "STLO", .unit = "01", .location = "01"});
        openCard("A1");
        for (const char* control : every) {
            const bool hidden = std::find_if(c.hidden.begin(), c.hidden.end(), [&](const char* h) {
                                    return QString(h) == control;
                                }) != c.hidden.end();
            EXPECT_EQ(user.isVisible(control), !hidden) << control;
        }
        // Losing EDIT does more than hide the save button: the limits can no longer be typed into.
        // Under the other rights they stay open.
        EXPECT_EQ(user.isEnabled("minstav") && !user.isReadOnly("minstav"), QString(c.right) != "EDIT");
        EXPECT_FALSE(user.isVisible("vyber")) << "no picker on the card of a row";
        // The first press closes the card and the second the look-up, so the next round starts
        // with no window left from this one.
        user.click("Skončit").click("Skončit");
        firm.set(c.right, true, {.module = "SK", .list = "STLO", .unit = "01", .location = "01"});
    }
}

// Two orders of A1 stand side by side at different levels: the one from the fixture is only
// ordered, the new one is permitted. What is at disposal is lowered by the permitted one alone,
// while the expected issue counts both.
TEST_F(StockCardEdges, TheLocationsFiguresLeaveTheIssuesHeldAndTheFirmCountsEveryLocation) {
    // 3 in stock at 01 and 4 at 02; the order's 2 permitted at 01.
    books.addLocation("02");
    books.write("FP", {{.kod = "A1", .mnoz = 4, .price = 100, .lokace = "02"}});
    // Makes sure that the receipt landed at 02, since the firm's totals below are 3 + 4 only if it
    // did.
    ASSERT_EQ(books.stock("A1", "02"), 4_d);
    const DocumentNumber order = books.write("OP", {{"A1", 2, 200}});
    books.permit(order);
    openCard("A1");
    EXPECT_EQ(user.text("povvyd"), "2,000");
    EXPECT_EQ(user.text("ocekvyd"), "4,000") << "2 permitted and the first order's 2 ordered";
    EXPECT_EQ(user.text("kdispozici"), "1,000") << "3 − 2";
    EXPECT_EQ(user.text("volne"), "1,000");
    EXPECT_EQ(user.text("nadbytecne"), "-1,000") << "1 − the 2 ordered";
    EXPECT_EQ(user.text("cstav"), "7,000") << "3 + 4";
    EXPECT_EQ(user.text("cdisp"), "5,000") << "7 − 2";
}

// The second press comes while an empty card is already open and must bring that one forward. The
// title ends in a blank because no code follows it, and the count compares whole titles.
TEST_F(StockCardEdges, TheEmptyCardOfALocationIsOne) {
    user.start([] { STAVZB(); }).click("Vložit");
    user.switchTo("01 - ").click("Vložit");
    EXPECT_EQ(user.windows().count("Stav zásob "), 1);
}

// Only B7 was received at 02, so a list without A1 shows that the rows, and not just the title,
// belong to the location from the setting.
TEST_F(StockCardEdges, TheLookUpStartsInTheLocationOfItsSetting) {
    books.addLocation("02", {{skjelo::loknazev, "Prodejna"}});
    books.write("FP", {{.kod = "B7", .mnoz = 1, .price = 40, .lokace = "02"}});
    firm.set("LOKACE", "02", {.module = "SK", .list = "STLO"});
    user.start([] { STAVZB(); });
    EXPECT_EQ(user.title(), "01 - Sklad a služby : 02 Prodejna");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("B7"));
}

// B7 stands second in the list, so its index is 1. Once its row is gone that place no longer
// exists, and the list falls back to index 0.
TEST_F(StockCardEdges, AfterActivationTheListReturnsToItsRowOrToTheFirst) {
    user.start([] { STAVZB(); }).pick("polozky", "B7").click("Zobrazit");
    user.switchTo("01 - ");
    EXPECT_EQ(user.currentRow("polozky"), 1) << "B7 is still listed";
    user.switchTo("Stav zásob B7");
    removeStateRow("B7");
    user.switchTo("01 - ");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("A1"));
    EXPECT_EQ(user.currentRow("polozky"), 0);
}

// The window is opened directly with an item and a location, without the look-up. Shown by
// showModal it only informs, so it has no button for taking a location over.
TEST_F(StockCardEdges, TheStateAcrossLocationsShowsTheItemReadOnlyAndNothingOfAMissingOne) {
    changeCard("A1", {{skcisl::popis, "Matice M6"}});
    user.start([] { Window::create<zbstav>("prehled", "A1", "01")->showModal(); });
    EXPECT_EQ(user.title(), "Přehled stavu");
    EXPECT_EQ(user.text("kod"), "A1");
    EXPECT_EQ(user.text("popis"), "Matice M6");
    for (const char* box : {"kod", "popis"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    EXPECT_FALSE(user.isVisible("Akt. lokaci")) << "shown only when a location is asked for";
    EXPECT_THAT(user.column("polozky", "Stav"), ElementsAre("3,000"));
    user.click("Zavřít");

    // No item Q9 exists; the window must open all the same, with an empty description and no rows.
    user.start([] { Window::create<zbstav>("prehled2", "Q9", "01")->showModal(); });
    EXPECT_EQ(user.text("popis"), "");
    EXPECT_TRUE(user.rows("polozky").empty());
    user.click("Zavřít");
}

// The card of A1 is asked for a second time while that of B7 is open, so the windows are told
// apart by their row and not just by which card came last.
TEST_F(StockCardEdges, EachRowGetsACardOfItsOwn) {
    openCard("A1");
    user.switchTo("01 - ").pick("polozky", "B7").click("Zobrazit");
    user.switchTo("01 - ").pick("polozky", "A1").click("Zobrazit");
    EXPECT_EQ(user.windows().count("Stav zásob A1"), 1);
    EXPECT_EQ(user.windows().count("Stav zásob B7"), 1);
}

// A piece permitted to an order has not left the stock yet. SC is therefore still listed among the
// pieces in stock, but not among those at disposal, while the sold SB is in neither list.
TEST_F(StockCardEdges, WithoutTheLayersThePiecesComeFromTheSerialStock) {
    // SA, SB and SC came in; SB was sold and SC is permitted to an order.
    firm.database().setComment("");
    books.addItem("S1", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "S1", .mnoz = 3, .price = 100, .serialNumbers = {"SA", "SB", "SC"}}});
    books.write("FV", {{.kod = "S1", .mnoz = 1, .price = 200, .serialNumbers = {"SB"}}});
    const DocumentNumber held =
        books.write("OP", {{.kod = "S1", .mnoz = 1, .price = 200, .serialNumbers = {"SC"}}});
    books.permit(held);
    openCard("S1").click("detskut");
    EXPECT_EQ(user.title(), "Přehled kusů na skladě pro S1");
    EXPECT_THAT(user.column("polozky", "Sériové číslo"), ElementsAre("SA", "SC"));
    user.click("Skončit").click("detdisp");
    EXPECT_EQ(user.title(), "Přehled kusů k dispozici pro S1");
    EXPECT_THAT(user.column("polozky", "Sériové číslo"), ElementsAre("SA"));
}

// Which buttons a card offers depends on its item, and an empty card has none yet. They appear
// when the code box is left, without the card being saved or opened again.
TEST_F(StockCardEdges, AnEmptyCardShowsTheSerialButtonsOnceItsItemKeepsNumbers) {
    books.addItem("S1", {{skcisl::serno, true}});
    user.start([] { STAVZB(); }).click("Vložit");
    EXPECT_TRUE(user.isVisible("vyber")) << "the picker of an empty card";
    EXPECT_TRUE(user.isVisible("uloz"));
    EXPECT_FALSE(user.isVisible("detskut"));
    EXPECT_FALSE(user.isVisible("detdisp"));
    user.type("kod", "S1").press("TAB");
    EXPECT_TRUE(user.isVisible("detskut"));
    EXPECT_TRUE(user.isVisible("detdisp"));
    EXPECT_EQ(user.text("skutecny"), "0,000") << "an empty card shows no figures";
}

// Worked by hand: B7 is listed at 50 in the first column. Where the settings always price from the empty
// second column (DEFPRCENA 2, PRESNACENA), the price engine gives 0: the card reads the 50 from the price
// list without VAT and shows the price with VAT as 0.
TEST_F(StockCardEdges, APriceTheEngineCannotGiveIsReadFromThePriceListWithoutVat) {
    books.addSalePrice("B7", 50);
    firm.set("DEFPRCENA", QString("2"), {"SK"});
    firm.set("PRESNACENA", true, {"SK"});
    openCard("B7");
    EXPECT_EQ(user.text("prodbez"), "50,00");
    EXPECT_EQ(user.text("prodvc"), "0,00");
}

// A1 is in stock at 01 and at 02, and the user may not issue from 02: the state across locations, opened from
// the look-up, draws the row of 02 in red and that of 01 in black.
TEST_F(StockCardEdges, TheStateAcrossLocationsDrawsInRedWhereTheUserMayNotIssue) {
    books.addLocation("02");
    books.write("FP", {{.kod = "A1", .mnoz = 4, .price = 100, .lokace = "02"}});
    // The right is taken away in the stock unit that the invoices issue from, read from the
    // settings of FV, and for location 02 only.
    firm.set("DODOBCHVYD", false, {.module = "SK", .unit = books.unit("FV").sets().stock, .location = "02"});
    user.start([] { STAVZB(); }).pick("polozky", "A1").click("Přehled");
    ASSERT_EQ(user.title(), "Přehled stavu");
    // The colours below are checked by row number, so the order is fixed first: row 0 is location
    // 01 with 3 pieces, row 1 is 02 with 4.
    ASSERT_EQ(user.column("polozky", "Stav"), (QStringList{"3,000", "4,000"}));
    // Smoothing softens the drawn black, so a dark neutral counts as black; red is red with no other light.
    const auto colourOf = [](const QString& ink) -> QString {
        // Reads two hexadecimal digits of an ink such as #e01010, where red starts at 1, green at
        // 3 and blue at 5, after the leading sign.
        const auto channel = [&](int at) { return ink.mid(at, 2).toInt(nullptr, 16); };
        const int red = channel(1), green = channel(3), blue = channel(5);
        const int darkest = std::min({red, green, blue}), brightest = std::max({red, green, blue});
        // An ink #202830 has channels 32, 40 and 48: the brightest is at most 64 and they differ
        // by 16, so it counts as black. #e01010 has 224 of red and 16 of the others, so it is red.
        // Anything else is returned as it is, and a failed comparison then shows the ink itself.
        return brightest <= 64 && brightest - darkest <= 32 ? "black"
               : red >= 200 && std::max(green, blue) <= 64  ? "red"
                                                            : ink;
    };
    for (const auto& [row, colour] : {std::pair{0, "black"}, {1, "red"}}) {
        SCOPED_TRACE(row);
        QStringList drawn;
        for (const QString& ink : rowInks("polozky", row))
            if (!ink.isEmpty())
                drawn << colourOf(ink);
        // With nothing drawn, the comparison that follows would set two empty lists against each
        // other and pass, so at least one ink is required.
        EXPECT_FALSE(drawn.isEmpty());
        EXPECT_EQ(drawn, QStringList(drawn.size(), colour));
    }
}

// A second stock unit gets a look-up of its own, and the launcher called again in either unit brings its own
// look-up forward instead of opening another.
TEST_F(StockCardEdges, EachStockUnitHasOneLookUp) {
    books.addUnit("SK", "02", "Pobočka 02");
    // The new unit needs its own tables before a look-up can list anything in it.
    createUnitTables(firm.database(), "SK", "02");
    // The current stock unit of the session decides which look-up the launcher brings. The title
    // of the window in front is returned, so the caller sees which one it was.
    const auto lookUpIn = [this](const QString& stockUnit) {
        session().gskakt = stockUnit;
        user.start([] { STAVZB(); });
        return user.title();
    };
    EXPECT_TRUE(lookUpIn("01").startsWith("01 - "));
    EXPECT_TRUE(lookUpIn("02").startsWith("02 - Pobočka 02"));
    // From here on both look-ups are open, and each call has to find the one of its unit although
    // the other is in front.
    EXPECT_TRUE(lookUpIn("01").startsWith("01 - "));
    EXPECT_TRUE(lookUpIn("02").startsWith("02 - "));
    const QStringList windows = user.windows();
    // The titles alone would also be right if a second look-up had been opened, so the windows of
    // each unit are counted.
    for (const char* unit : {"01 - ", "02 - "})
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                                [&](const QString& title) { return title.startsWith(unit); }),
                  1)
            << unit;
}

} // namespace
} // namespace tavelorn
