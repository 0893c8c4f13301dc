// The plain serial-number window of a document line, which offers nothing itself: what it shows of a stored
// document, the width of its number, its default quantity, its refusals, its permits by the card's switch and
// how it hands back to the document's save.

#include "handles/skschb.h"
#include "serial_windows_fixture.h"

namespace tavelorn {
namespace {

struct PlainSerialWindow : SerialWindows {};

// Worked by hand: a stored receipt of S7 and S8, viewed: the two rows are listed, nothing can be entered, the
// add, mode, cancel and permit controls are gone, and "Zavřít" closes.
TEST_F(PlainSerialWindow, AViewedDocumentListsItsRowsAndOnlyCloses) {
    const DocumentNumber receipt =
        books.write("FP", {{.kod = "A1", .mnoz = 2, .price = 90, .serialNumbers = {"S7", "S8"}}});
    document_ = std::make_unique<EditedDocument>(books.unit("FP"));
    document().setNumber(receipt);
    document().loadCopies();
    line = books.lines(receipt).at(0)[skuchb::cislouc];
    open("polsc02", true);
    EXPECT_EQ(user.column("seznam", user.headers("seznam").at(0)), (QStringList{"S7", "S8"}));
    for (const char* hidden : {"vloz", "rezim", "zrus", "povol"})
        EXPECT_FALSE(user.isVisible(hidden)) << hidden;
    for (const char* box : {"scislo", "mnoz"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    user.click("Zavřít");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
}

// The number is a text of at most 32 characters: 33 are refused and keep the user in it, 32 go in.
TEST_F(PlainSerialWindow, TheNumberTakesThirtyTwoCharacters) {
    startDocument("FP", 3, true);
    open("polsc02");
    const QString longest = "N2345678901234567890123456789012";
    ASSERT_EQ(longest.size(), 32);
    user.type("scislo", longest + "3").press("TAB").sees("Nejvyšší počet znaků je 32");
    EXPECT_EQ(user.focus(), "scislo");
    EXPECT_TRUE(serialRows().isEmpty());
    user.retype("scislo", longest).press("TAB");
    EXPECT_EQ(serialRows(), QStringList{longest + " 1 P"});
}

// Worked by hand: a receipt of 3 pieces of A2, whose numbers stand for several pieces: the quantity offered
// is what remains, 3; with 1 typed and B1 entered, the next quantity offered is the 2 left.
TEST_F(PlainSerialWindow, ABatchNumberIsOfferedWhatRemains) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    startDocument("FP", 3, true, {{skuchb::kod, "A2"}});
    open("polsc02");
    EXPECT_EQ(user.text("mnoz"), "3");
    user.retype("mnoz", "1").press("TAB");
    user.type("scislo", "B1").press("TAB");
    EXPECT_EQ(serialRows(), QStringList{"B1 1 P"});
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    EXPECT_EQ(user.text("mnoz"), "2");
}

// Worked by hand: the add button with no number is told POLOZKY 45 as a notice; in edit mode, with no row,
// cancelling and permitting are told POLOZKY 61. Nothing is written.
TEST_F(PlainSerialWindow, NoNumberAndNoRowAreRefused) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    startDocument("FP", 2, true, {{skuchb::kod, "A2"}});
    open("polsc02");
    user.click("vloz").sees(messageText("POLOZKY", 45));
    user.click("Úprava SC");
    user.click("zrus").sees(messageText("POLOZKY", 61)).click("OK");
    user.click("povol").sees(messageText("POLOZKY", 61)).click("OK");
    EXPECT_TRUE(serialRows().isEmpty());
}

// Worked by hand: an order receiving 3 pieces, 2 of them permitted. N1 and N2 go in permitted; a third
// permitted number would put 3 on the permitted 2: POLOZKY 63. The card does not ask for numbers of what is
// permitted (vyrno off), so closing needs only no more than 3 entered, and the window closes.
TEST_F(PlainSerialWindow, ARequestTakesNoMorePermittedNumbersAndClosesByItsCard) {
    startDocument("OV", 3, true, {{skpzhb::mnpovo, 2_d}});
    open("polsc02");
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    user.type("scislo", "N1").press("TAB");
    user.type("scislo", "N2").press("TAB");
    EXPECT_EQ(serialRows(), (QStringList{"N1 1 P", "N2 1 P"}));
    user.type("scislo", "N3").press("TAB").sees(messageText("POLOZKY", 63)).click("OK");
    EXPECT_EQ(serialRows(), (QStringList{"N1 1 P", "N2 1 P"}));
    user.click("Zavřít");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
}

// Worked by hand: an order receiving 3 pieces, 1 delivered and 2 permitted. N1 and N2 cover the permitted 2;
// a third would put 3 on what is left to deliver, 3 − 1 = 2: POLOZKY 37, before any permit is weighed.
TEST_F(PlainSerialWindow, ARequestTakesNoMoreNumbersThanIsLeftToDeliver) {
    startDocument("OV", 3, true, {{skpzhb::mnpovo, 2_d}, {skpzhb::dodano, 1_d}});
    open("polsc02");
    user.type("scislo", "N1").press("TAB");
    user.type("scislo", "N2").press("TAB");
    user.type("scislo", "N3").press("TAB").sees(messageText("POLOZKY", 37)).click("OK");
    EXPECT_EQ(serialRows(), (QStringList{"N1 1 P", "N2 1 P"}));
}

// Opened by the document's save, the last number closes the window and hands back to the save; opened by the
// stock-code box (the do-not-save flag) it only closes.
TEST_F(PlainSerialWindow, TheLastNumberHandsBackToTheSaveUnlessTheStockCodeBoxOpenedIt) {
    for (const bool noSave : {false, true}) {
        SCOPED_TRACE(noSave);
        startDocument("FP", 1, true);
        open("polsc02", false, true, noSave);
        user.type("scislo", "N1").press("TAB");
        EXPECT_FALSE(user.windows().contains("Sériová čísla"));
        EXPECT_EQ(holder->saves, noSave ? 0 : 1);
        EXPECT_EQ(serialRows(), QStringList{"N1 1 P"});
        user.closeWindow();
    }
}

// Worked by hand: a receipt of 3 single pieces, N1 entered, the number box empty again and holding the focus.
// Esc closes the window without any check, the incomplete line keeping N1 in the working copy.
TEST_F(PlainSerialWindow, EscapeLeavesAnIncompleteLineWithoutItsChecks) {
    startDocument("FP", 3, true);
    open("polsc02");
    user.type("scislo", "N1").press("TAB");
    ASSERT_EQ(user.focus(), "scislo");
    user.press("ESC");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_EQ(serialRows(), QStringList{"N1 1 P"});
}

// In insert mode the list takes no focus: clicking a row leaves the boxes as they were.
TEST_F(PlainSerialWindow, InInsertModeTheListTakesNoFocus) {
    startDocument("FP", 3, true);
    open("polsc02");
    user.type("scislo", "N1").press("TAB");
    ASSERT_EQ(serialRows(), QStringList{"N1 1 P"});
    user.click("seznam");
    EXPECT_NE(user.focus(), "seznam");
    EXPECT_EQ(user.text("scislo"), "");
}

} // namespace
} // namespace tavelorn
