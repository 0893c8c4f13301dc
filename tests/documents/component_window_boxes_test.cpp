// The breakdown window's detail page as its table gives it: which box is open for which kind of component,
// the widths of the numbers and of the comment, what a change of the kind clears, the line price with and
// without its discount, and the list's buttons with no component under the cursor.

#include "component_window_fixture.h"
#include "core/messages.h"
#include "documents/details/component_window.h"
#include "documents/framework/edited_document.h"
#include "handles/skctab.h"
#include "handles/skkomp.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

using namespace skkomp;

struct ComponentWindowBoxes : ComponentWindowFixture {
    ComponentWindowBoxes() : ComponentWindowFixture({"MONT"}) {}

    bool isOpen(const QString& box) { return user.isEnabled(box) && !user.isReadOnly(box); }
};

TEST_F(ComponentWindowBoxes, WithNoComponentTheListsButtonsSayThereIsNone) {
    open();
    user.click("Opravit").sees(messageText("POLOZKY", 56)).click("OK");
    user.click("Zrušit").sees(messageText("POLOZKY", 56)).click("OK");
    EXPECT_TRUE(liveRows().empty());
}

TEST_F(ComponentWindowBoxes, EachBoxIsOpenForTheKindOfComponentThatTakesIt) {
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    EXPECT_FALSE(isOpen("popis"));
    EXPECT_FALSE(isOpen("dcena"));
    EXPECT_TRUE(isOpen("mnoz"));
    EXPECT_TRUE(isOpen("djcena"));
    EXPECT_FALSE(user.isVisible("cenatyp")) << "goods take no share of a price";
    EXPECT_FALSE(isOpen("slevproc")) << "no discount is asked for yet";
    user.check("slevtyp");
    EXPECT_TRUE(isOpen("slevproc"));

    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB");
    EXPECT_TRUE(user.isVisible("cenatyp"));
    EXPECT_FALSE(isOpen("mnoz")) << "a work item has no quantity of its own";
    EXPECT_FALSE(isOpen("cenaproc"));
    user.check("cenatyp");
    EXPECT_TRUE(isOpen("cenaproc"));
    EXPECT_FALSE(isOpen("djcena")) << "a share's price is worked out";
}

TEST_F(ComponentWindowBoxes, AChangeOfKindClearsTheComponent) {
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    user.type("mnoz", "3").type("djcena", "40").press("TAB");
    ASSERT_EQ(user.text("dcena"), "120,00");
    user.pick("typ", "Výkon");
    EXPECT_EQ(user.text("kod"), "");
    EXPECT_EQ(user.text("popis"), "");
    EXPECT_EQ(user.text("mnoz"), "1,000");
    EXPECT_EQ(user.text("djcena"), "0,000");
    EXPECT_EQ(user.text("dcena"), "0,00");
}

TEST_F(ComponentWindowBoxes, TheDiscountCountsOnlyWhileItIsAskedFor) {
    // 3 × 100.000 less 10 % is 270; without the switch the percentage stays and counts for nothing.
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    user.type("mnoz", "3").type("djcena", "100").press("TAB");
    user.check("slevtyp").type("slevproc", "10").press("TAB");
    EXPECT_EQ(user.text("dcena"), "270,00");
    user.check("slevtyp", false);
    EXPECT_EQ(user.text("dcena"), "300,00");
    user.click("Uložit");
    ASSERT_EQ(liveRows().size(), 1u);
    EXPECT_EQ(liveRows()[0][dcena], 300_d);
    EXPECT_EQ(user.text("celkcena"), "300,00");
}

TEST_F(ComponentWindowBoxes, TheNumbersRefuseWhatIsWiderThanTheirMasksAndTheCommentTakesItsField) {
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    struct Case {
        const char* box;
        const char* largest;
        const char* over;
    };
    for (const Case& c : {Case{"mnoz", "99999999,999", "100000000"},
                          Case{"djcena", "99999999,999", "100000000"}, Case{"slevproc", "999,99", "1000"}}) {
        SCOPED_TRACE(c.box);
        if (QString(c.box) == "slevproc")
            user.check("slevtyp");
        user.type(c.box, c.largest).press("TAB");
        EXPECT_NE(user.focus(), c.box) << "the largest value of the mask is taken";
        user.type(c.box, c.over).press("TAB");
        EXPECT_EQ(user.focus(), c.box) << "a number wider than the mask is let through";
        EXPECT_FALSE(user.notice().isEmpty());
        user.type(c.box, "1").press("TAB");
    }
    // As long as the components' table keeps it: 200 characters in this installation.
    expectBoxesTakeTheirWidths(user, {{"koment", 200, QString(200, 'k')}});

    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB").check("cenatyp");
    user.type("cenaproc", "99,99").press("TAB");
    EXPECT_EQ(user.text("cenaproc"), "99,99");
    user.type("cenaproc", "100").press("TAB");
    EXPECT_EQ(user.focus(), "cenaproc") << "a share of 100 % is wider than its mask";
}

TEST_F(ComponentWindowBoxes, TheQuantityAndUnitPriceShowTheirMaskWithoutGroups) {
    // The mask 99999999.999 has no blanks between its digits.
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    for (const char* box : {"mnoz", "djcena"}) {
        user.type(box, "12345678,5").press("TAB");
        EXPECT_EQ(user.text(box), "12345678,500") << box;
        user.type(box, "1").press("TAB");
    }
}

TEST_F(ComponentWindowBoxes, ALinePriceTooLargeToKeepIsRefusedAndNothingFails) {
    // Each within its mask, 100 000 × 100 000 = 10 000 000 000 is more than the line price keeps
    // (16 places, 5 of them decimals). The unit price is refused and the user stays in it.
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    user.type("mnoz", "100000").press("TAB");
    user.type("djcena", "100000").press("TAB");
    EXPECT_EQ(user.focus(), "djcena");
    EXPECT_FALSE(user.notice().isEmpty());
    user.type("djcena", "2").press("TAB");
    EXPECT_EQ(user.text("dcena"), "200 000,00");
}

// The same limit by the other roads to the line price: 100 000 × 100 000 less 10 % is 9 000 000 000, which
// is kept; 120 000 of them (10 800 000 000), or the discount switched off (10 000 000 000), would not be.
TEST_F(ComponentWindowBoxes, AQuantityOrADiscountSwitchedOffThatMakesTheLinePriceTooLargeIsRefused) {
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    user.check("slevtyp").type("slevproc", "10").press("TAB");
    user.type("djcena", "100000").press("TAB");
    user.type("mnoz", "100000").press("TAB");
    ASSERT_EQ(user.text("dcena"), "9 000 000 000,00");
    user.type("mnoz", "120000").press("TAB");
    EXPECT_EQ(user.focus(), "mnoz");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 58));
    user.type("mnoz", "100000").press("TAB");
    user.check("slevtyp", false);
    EXPECT_TRUE(user.isChecked("slevtyp")) << "the discount stays";
    EXPECT_EQ(user.text("dcena"), "9 000 000 000,00");
    user.click("Uložit");
    ASSERT_EQ(liveRows().size(), 1u);
    EXPECT_EQ(liveRows()[0][dcena], 9000000000_d);
}

TEST_F(ComponentWindowBoxes, AnEditedComponentTakesItsOldValuesOffTheTotals) {
    addComponent({{typ, "SK"}, {kod, "A1"}, {detno, 1}, {mnoz, 2_d}, {djcena, 100_d}, {dcena, 200_d}});
    addComponent({{typ, "SK"}, {kod, "A2"}, {detno, 2}, {mnoz, 1_d}, {djcena, 50_d}, {dcena, 50_d}});
    open();
    ASSERT_EQ(user.text("celkcena"), "250,00");
    user.pickRow("seznam", 0).click("Opravit");
    EXPECT_EQ(user.text("kod"), "A1");
    user.type("mnoz", "3").press("TAB").click("Uložit");
    // 3 × 100 + 50.
    EXPECT_EQ(user.text("celkcena"), "350,00");
    EXPECT_EQ(user.text("kompcena"), "350,00");
    EXPECT_EQ(user.text("vyrcena"), "350,00");
    const std::vector<Record> rows = liveRows();
    ASSERT_EQ(rows.size(), 2u) << "the edited row is overwritten";
    EXPECT_EQ(rows[0][dcena], 300_d);
    EXPECT_TRUE(rows[0][zmena]);
}

TEST_F(ComponentWindowBoxes, ADialogLeftWithoutAValueChangesNothing) {
    books.addSalePrice("A1", 120, Date(2026, 1, 1));
    addComponent({{typ, "SK"}, {kod, "A1"}, {detno, 1}, {mnoz, 2_d}, {djcena, 100_d}, {dcena, 200_d}});
    open();
    user.click("Akt. cen").sees("Zadejte datum pro aktualizaci cen").press("ESC");
    user.click("Sleva").sees("Zadejte slevu pro aktualizaci cen").press("ESC");
    ASSERT_EQ(liveRows().size(), 1u);
    EXPECT_EQ(liveRows()[0][djcena], 100_d) << "not priced again at 120";
    EXPECT_EQ(liveRows()[0][dcena], 200_d);
    EXPECT_EQ(user.text("celkcena"), "200,00");
}

TEST_F(ComponentWindowBoxes, ANewComponentTakesThePresetCodeAndChecksItAtOnce) {
    firm.set("ROZKLKOD", "A2", {"FV"});
    open();
    user.click("Vložit");
    EXPECT_EQ(user.text("typ"), "Zboží");
    EXPECT_EQ(user.text("kod"), "A2");
    EXPECT_EQ(user.text("popis"), "A2") << "the preset code is checked and described";
    EXPECT_EQ(user.text("mnoz"), "1,000");
    user.click("Uložit");
    ASSERT_EQ(liveRows().size(), 1u);
    EXPECT_EQ(liveRows()[0][kod], "A2");
    EXPECT_EQ(liveRows()[0][detno], 1);

    // A preset code that the goods lack opens their list at once.
    firm.set("ROZKLKOD", "ZZ", {"FV"});
    user.click("Vložit");
    EXPECT_EQ(user.title(), "Číselník zboží");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 23));
    user.press("ESC");
    EXPECT_EQ(user.focus(), "kod");
}

TEST_F(ComponentWindowBoxes, EscapeLeavesTheDetailForTheListAndTheListForTheDocument) {
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    user.press("ESC");
    EXPECT_TRUE(user.windows().contains("Rozklad - A1 : A1")) << "the detail page returns to the list";
    EXPECT_TRUE(user.isVisible("Vložit"));
    EXPECT_TRUE(liveRows().empty()) << "what was not saved is not kept";
    user.click("Vložit").click("Skončit");
    EXPECT_TRUE(user.isVisible("Vložit"));
    user.press("ESC");
    EXPECT_FALSE(user.windows().contains("Rozklad - A1 : A1"));
}

TEST_F(ComponentWindowBoxes, ACategoryPricesTheComponentByTheSetsQuantityAndEmptiedKeepsThePrice) {
    // A1 sells at 100; the tier of VELKO from 10 pieces takes 5 % off. Without an item window the quantity is
    // the document's 10 sets: 95 a piece.
    velkoTiersOfTenSets();
    open();
    user.click("Vložit").type("kod", "A1").press("TAB");
    user.type("mnoz", "2").press("TAB");
    user.type("ckat", "VELKO").press("TAB");
    EXPECT_EQ(user.text("djcena"), "95,000");
    EXPECT_EQ(user.text("dcena"), "190,00") << "2 × 95";
    user.type("ckat", "").press("TAB");
    EXPECT_EQ(user.text("djcena"), "95,000") << "emptied, the category leaves the price";
}

// The close box does nothing on the detail page, which keeps the component being typed; on the list it closes
// the window.
TEST_F(ComponentWindowBoxes, TheCloseBoxClosesOnlyFromTheList) {
    open();
    user.click("Vložit").type("kod", "A2").press("TAB");
    user.closeWindow();
    EXPECT_TRUE(user.windows().contains("Rozklad - A1 : A1"));
    EXPECT_TRUE(user.isVisible("Skončit")) << "still on the detail page";
    EXPECT_FALSE(user.isVisible("Vložit"));
    EXPECT_EQ(user.text("kod"), "A2");
    user.press("ESC");
    ASSERT_TRUE(user.isVisible("Vložit"));
    user.closeWindow();
    EXPECT_FALSE(user.windows().contains("Rozklad - A1 : A1"));
}

} // namespace
} // namespace tavelorn
