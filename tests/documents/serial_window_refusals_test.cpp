// The serial numbers of one document line in their window: what its quantity, its add, cancel and permit
// buttons refuse, what a request line's permitted quantity asks of its numbers, its modes, and how it leaves.

#include "serial_windows_fixture.h"

namespace tavelorn {
namespace {

struct SerialWindowRefusals : SerialWindows {};

// Worked by hand: a receipt of 3 pieces of A2, whose numbers stand for several pieces each. Nothing entered,
// 3 remain and the quantity offered is those 3; N1 takes them. Changed in edit mode: 4 would put 4 − 3 + 3 =
// 4 pieces on a line of 3 (POLOZKY 41), 0 is no quantity (POLOZKY 40); 2 is saved and leaves 1 to enter.
TEST_F(SerialWindowRefusals, AChangedQuantityIsRefusedAtNoughtAndOverTheLine) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    startDocument("FP", 3, true, {{skuchb::kod, "A2"}});
    open("polsc");
    EXPECT_EQ(user.text("sczbmn"), "3,000");
    EXPECT_EQ(user.text("mnoz"), "3,000");
    user.type("scislo", "N1").press("ENTER");
    EXPECT_EQ(serialRows(), QStringList{"N1 3 P"});
    EXPECT_EQ(user.text("sczbmn"), "0,000");

    user.click("Úprava SC").pickRow("seznam", 0);
    user.retype("mnoz", "4").press("TAB").sees(messageText("POLOZKY", 41)).click("OK");
    EXPECT_EQ(user.focus(), "mnoz");
    user.retype("mnoz", "0").press("TAB").sees(messageText("POLOZKY", 40)).click("OK");
    EXPECT_EQ(user.focus(), "mnoz");
    EXPECT_EQ(serialRows(), QStringList{"N1 3 P"}) << "a refusal writes nothing";
    user.retype("mnoz", "2").press("TAB");
    user.click("vloz");
    EXPECT_EQ(serialRows(), QStringList{"N1 2 P"});
    EXPECT_EQ(user.text("sczbmn"), "1,000");
}

// Worked by hand: a receipt of 2; the add button with no number is told POLOZKY 45 as a notice and writes
// nothing; in edit mode, with no row in the list, cancelling and permitting are told POLOZKY 61.
TEST_F(SerialWindowRefusals, NoNumberAndNoRowAreRefused) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    startDocument("FP", 2, true, {{skuchb::kod, "A2"}});
    open("polsc");
    user.click("vloz").sees(messageText("POLOZKY", 45));
    EXPECT_TRUE(serialRows().isEmpty());
    user.click("Úprava SC");
    user.click("zrus").sees(messageText("POLOZKY", 61)).click("OK");
    user.click("povol").sees(messageText("POLOZKY", 61)).click("OK");
    EXPECT_TRUE(serialRows().isEmpty());
}

// Worked by hand, without the serial numbers of the layers: an order receiving 3 pieces of A2, whose numbers
// stand for several pieces, 2 of them permitted, opened by the document's save. N1 of 1 piece goes in
// permitted and not delivered, 1 remains; changed to 3 it would put 3 permitted pieces on the permitted 2
// (POLOZKY 63), though the 3 of the line have room for it.
TEST_F(SerialWindowRefusals, ARequestTakesNoMorePermittedNumbersThanItsPermittedQuantity) {
    firm.database().setComment("");
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    startDocument("OV", 3, true, {{skuchb::kod, "A2"}, {skpzhb::mnpovo, 2_d}});
    open("polsc", false, true);
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    user.retype("mnoz", "1").press("TAB");
    user.retype("scislo", "N1").press("ENTER");
    EXPECT_EQ(serialRows(), QStringList{"N1 1 P"});
    EXPECT_EQ(user.text("sczbmn"), "1,000");

    user.click("Úprava SC").pickRow("seznam", 0);
    user.retype("mnoz", "3").click("vloz").sees(messageText("POLOZKY", 63)).click("OK");
    EXPECT_EQ(serialRows(), QStringList{"N1 1 P"});
    EXPECT_EQ(user.text("sczbmn"), "1,000");
}

// Worked by hand: with nothing permitted of the 3, nothing remains to enter, and a number goes in
// unpermitted; with all 3 permitted (its quantity equal to the permitted one) it goes in permitted.
TEST_F(SerialWindowRefusals, ARequestsNumberIsPermittedAsItsLineIs) {
    for (const auto& [mnpovo, row, left] : {std::tuple{0, "S1 1 ", "0,000"}, {3, "S1 1 P", "2,000"}}) {
        SCOPED_TRACE(mnpovo);
        startDocument("OP", 3, false, {{skpzhb::mnpovo, Decimal(mnpovo)}});
        open("polsc");
        user.pick("scislo", "S1");
        EXPECT_EQ(serialRows(), QStringList{row});
        EXPECT_EQ(user.text("sczbmn"), left);
        user.press("ESC");
        user.closeWindow();
    }
}

// Worked by hand: an order of 3 with 2 permitted and one permitted number S1, so 1 of the permitted 2 has a
// number. Where the card does not ask for numbers of what is permitted only (vyrno off), the permitted
// numbers must match the permitted quantity or the whole one: 1 is neither, POLOZKY 38, and with S2 it
// closes. Where the card asks so (vyrno on), closing needs only no more than the 3 of the line.
TEST_F(SerialWindowRefusals, ARequestClosesByItsCardsSwitchOfPermittedNumbers) {
    for (const bool vyrno : {false, true}) {
        SCOPED_TRACE(vyrno);
        card("A1", {{skcisl::vyrno, vyrno}});
        startDocument("OP", 3, false, {{skpzhb::mnpovo, 2_d}});
        open("polsc");
        user.pick("scislo", "S1");
        if (!vyrno) {
            user.click("Skončit").sees(messageText("POLOZKY", 38)).click("OK");
            EXPECT_EQ(user.focus(), "seznam");
            user.click("Vkládání SC").pick("scislo", "S2");
        }
        user.click("Skončit");
        EXPECT_FALSE(user.windows().contains("Sériová čísla"));
        user.closeWindow();
    }
}

// Opened by the stock-code box of a line (the do-not-save flag), the last number closes the window without
// handing back to the document's save.
TEST_F(SerialWindowRefusals, FromTheStockCodeBoxTheLastNumberClosesWithoutSaving) {
    startDocument("FV", 1, false);
    open("polsc", false, true, true);
    user.pick("scislo", "S3");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_EQ(holder->saves, 0);
    EXPECT_EQ(serialRows(), QStringList{"S3 1 P"});
}

// The two modes: their captions, where each puts the focus, and the buttons each shows.
TEST_F(SerialWindowRefusals, TheModesShowTheirButtonsAndPutTheFocus) {
    startDocument("FV", 2, false);
    open("polsc");
    EXPECT_EQ(user.text("rezim"), "Vkládání SC");
    EXPECT_EQ(user.text("vloz"), "Přidat");
    EXPECT_EQ(user.text("konec"), "Skončit");
    user.sees("Nutno ještě zadat");
    EXPECT_FALSE(user.isVisible("zrus"));
    EXPECT_FALSE(user.isVisible("povol"));
    user.click("Úprava SC");
    EXPECT_EQ(user.focus(), "seznam");
    EXPECT_EQ(user.text("vloz"), "Uložit");
    EXPECT_TRUE(user.isVisible("zrus"));
    EXPECT_TRUE(user.isVisible("povol"));
    user.click("Vkládání SC");
    EXPECT_EQ(user.focus(), "scislo");
    EXPECT_EQ(user.text("vloz"), "Přidat");
    EXPECT_FALSE(user.isVisible("zrus"));
}

// One number may stand in several rows of a line: N1 typed twice on a receipt of 3 gives two rows.
TEST_F(SerialWindowRefusals, OneNumberMayStandInSeveralRowsOfALine) {
    startDocument("FP", 3, true);
    open("polsc");
    user.type("scislo", "N1").press("ENTER");
    user.type("scislo", "N1").press("ENTER");
    EXPECT_EQ(serialRows(), (QStringList{"N1 1 P", "N1 1 P"}));
    EXPECT_EQ(user.text("sczbmn"), "1,000");
}

// Worked by hand: in insert mode a row chosen from the list comes into the boxes, N1 of 1 piece, and the add
// button appends it once more: three rows of N1 on the receipt of 3, nothing left to enter.
TEST_F(SerialWindowRefusals, InInsertModeAChosenRowComesIntoTheBoxesAndGoesInAgain) {
    startDocument("FP", 3, true);
    open("polsc");
    user.type("scislo", "N1").press("ENTER");
    user.type("scislo", "N2").press("ENTER");
    user.pickRow("seznam", 0);
    EXPECT_EQ(user.text("scislo"), "N1");
    EXPECT_EQ(user.text("mnoz"), "1,000");
    user.click("vloz");
    EXPECT_EQ(serialRows(), (QStringList{"N1 1 P", "N2 1 P", "N1 1 P"}));
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    EXPECT_EQ(user.text("scislo"), "") << "the list's new last row is not chosen again";
    EXPECT_EQ(user.focus(), "scislo");
}

// Worked by hand: a receipt of 3 pieces of A2, whose numbers stand for several pieces: N1 takes the 3
// offered. Cancelled (question POLOZKY 36), the 3 are to enter again, and with no row left after it the
// quantity offered is 1.
TEST_F(SerialWindowRefusals, CancellingTheLastRowGivesItsQuantityBackAndOffersOne) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    startDocument("FP", 3, true, {{skuchb::kod, "A2"}});
    open("polsc");
    user.type("scislo", "N1").press("ENTER");
    ASSERT_EQ(serialRows(), QStringList{"N1 3 P"});
    user.click("Úprava SC").pickRow("seznam", 0);
    user.click("zrus").sees(messageText("POLOZKY", 36)).click("OK");
    EXPECT_TRUE(serialRows().isEmpty());
    EXPECT_EQ(user.text("sczbmn"), "3,000");
    EXPECT_EQ(user.text("mnoz"), "1,000");
}

// Worked by hand: an order receiving 3 pieces of A2, whose numbers stand for several pieces, nothing of it
// permitted: nothing remains to enter, so the quantity offered is the line's 3 less the 0 entered. The plain
// window offers what remains wherever numbers are needed, here 0.
TEST_F(SerialWindowRefusals, WithNothingToEnterTheQuantityOfferedIsWhatTheLineLacks) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    for (const auto& [window, offered] : {std::pair{"polsc", "3,000"}, {"polsc02", "0"}}) {
        SCOPED_TRACE(window);
        startDocument("OV", 3, true, {{skuchb::kod, "A2"}});
        open(window);
        EXPECT_EQ(user.text("sczbmn"), "0,000");
        EXPECT_EQ(user.text("mnoz"), offered);
        user.press("ESC");
        user.closeWindow();
    }
}

// A2 keeps no numbers: nothing is to enter and the window closes with none.
TEST_F(SerialWindowRefusals, ALineWithoutNumbersHasNothingToEnterAndClosesEmpty) {
    startDocument("FV", 2, false, {{skuchb::kod, "A2"}});
    open("polsc");
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    user.click("Skončit");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_TRUE(serialRows().isEmpty());
}

} // namespace
} // namespace tavelorn
