// The serial numbers of one document line in their window: what its quantity, its add, cancel and permit
// buttons refuse, what a request line's permitted quantity asks of its numbers, and how the window leaves.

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

// Worked by hand: an order issuing 3 pieces of A1, 2 of them permitted. Its numbers go in permitted while the
// permitted 2 are not covered; a third permitted number would put 3 on a permitted 2 (POLOZKY 63), though
// nothing is delivered and 3 are left to deliver.
TEST_F(SerialWindowRefusals, ARequestTakesNoMorePermittedNumbersThanItsPermittedQuantity) {
    startDocument("OP", 3, false, {{skpzhb::mnpovo, 2_d}});
    open("polsc");
    user.pick("scislo", "S1").pick("scislo", "S2");
    EXPECT_EQ(serialRows(), (QStringList{"S1 1 P", "S2 1 P"}));
    user.pick("scislo", "S3").sees(messageText("POLOZKY", 63)).click("OK");
    EXPECT_EQ(serialRows(), (QStringList{"S1 1 P", "S2 1 P"}));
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

// The two modes: their captions, where each puts the focus, the add button's caption, and "Jiné" under the
// right JINESC of SY in both.
TEST_F(SerialWindowRefusals, TheModesAndTheOtherNumberButtonByItsRight) {
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        firm.set("JINESC", granted, {.module = "SY"});
        startDocument("FV", 2, false);
        open("polsc");
        EXPECT_EQ(user.text("rezim"), "Vkládání SC");
        EXPECT_EQ(user.text("vloz"), "Přidat");
        EXPECT_EQ(user.text("konec"), "Skončit");
        user.sees("Nutno ještě zadat");
        EXPECT_EQ(user.isVisible("jsc"), granted);
        EXPECT_FALSE(user.isVisible("zrus"));
        EXPECT_FALSE(user.isVisible("povol"));
        user.click("Úprava SC");
        EXPECT_EQ(user.focus(), "seznam");
        EXPECT_EQ(user.text("vloz"), "Uložit");
        EXPECT_TRUE(user.isVisible("zrus"));
        EXPECT_EQ(user.isVisible("jsc"), granted);
        user.click("Vkládání SC");
        EXPECT_EQ(user.focus(), "scislo");
        EXPECT_EQ(user.text("vloz"), "Přidat");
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
