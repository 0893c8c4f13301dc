// The quick entry of the counter window: code and quantity without the item window, the sum box, the
// price ceiling of the cashier, and a quantity after a code that was not found.

#include "counter_sale_fixture.h"

#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 at 100 Kč without VAT (121 Kč with it), ten in stock, at a counter window of layout 02.
class DirectSaleQuickEntry : public CounterSaleFixture {
protected:
    void SetUp() override { open(2); }
    User& newSale() { return user.choose("Prodej", "Přímý prodej").click("Prodej"); }
    void leave() {
        user.click("Skončit");
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
};

TEST_F(DirectSaleQuickEntry, UntickedTheSameCodeMakesALineOfItsOwn) {
    newSale();
    EXPECT_EQ(user.text("polmnoz"), "1,000");
    user.check("polakt", false);
    user.type("polkod", "A1").press("ENTER").type("polkod", "A1").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000", "1,000"));
    // Unticked, a quantity too makes a line of its own, of that quantity.
    user.type("polmnoz", "3").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000", "1,000", "3,000"));
    EXPECT_EQ(user.text("polmnoz"), "1,000") << "the quantity field goes back to 1";
    EXPECT_EQ(user.focus(), "polkod");
    EXPECT_EQ(user.text("doklcena"), "605,00") << "five pieces of 121";
    leave();
}

TEST_F(DirectSaleQuickEntry, AQuantityAfterACodeNotFoundDoesNothing) {
    newSale().type("polkod", "A1").press("ENTER");
    user.type("polkod", "NEZNAMY").press("ENTER").sees("").click("OK");
    user.type("polmnoz", "5").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000"))
        << "no successful code since the one that failed";
    EXPECT_EQ(user.text("doklcena"), "121,00");
    leave();
}

/// A ceiling of 300 Kč: one piece (121) passes, raising it to three (363) does not. Without NADSTROP the
/// cashier is only told; with it she is asked, and her answer decides.
TEST_F(DirectSaleQuickEntry, TheCeilingRefusesOrAsksByTheRight) {
    shell.set("CENSTROP", 300, {"PP"});
    const struct {
        bool mayPass;
        QString answer, quantity, total;
    } cases[] = {
        {false, "OK", "1,000", "121,00"},
        {true, "Zrušit", "1,000", "121,00"},
        {true, "OK", "3,000", "363,00"},
    };
    for (const auto& [mayPass, answer, quantity, total] : cases) {
        SCOPED_TRACE(testing::Message() << mayPass << " " << answer.toStdString());
        shell.set("NADSTROP", mayPass, {"PP"});
        newSale().type("polkod", "A1").press("ENTER");
        ASSERT_EQ(user.text("doklcena"), "121,00");
        user.type("polmnoz", "3").press("ENTER").sees("").click(answer);
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre(quantity));
        EXPECT_EQ(user.text("doklcena"), total);
        leave();
    }
}

/// Goods B have no sale price: their line is finished in the item window, which the entry opens for it.
TEST_F(DirectSaleQuickEntry, GoodsWithoutAPriceAreFinishedInTheItemWindow) {
    books->addItem("B");
    books->write("FP", {{"B", 5, 40}});
    newSale().type("polkod", "B").press("ENTER");
    EXPECT_EQ(user.title(), "Detail položky přímého prodeje");
    EXPECT_EQ(user.text("kod"), "B");
    user.page("Cena").type("djcena", "50,40").press("TAB").click("Ulož");
    if (user.title() == "Detail položky přímého prodeje")
        user.click("Skončit");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("B", "ZAOKROUHLENI"));
    EXPECT_EQ(user.text("doklcena"), "61,00") << "50,40 and 21 % VAT is 60,98, rounded to whole crowns";
    leave();
}

/// Ten at the counter's location and five at the consignment location K: with PLNZLOKACE naming K a line may
/// grow to 15, without it only to 10.
TEST_F(DirectSaleQuickEntry, AConsignmentLocationAddsItsStockToWhatMaySell) {
    books->addLocation("K");
    books->write("FP", {Line{.kod = "A1", .mnoz = 5, .price = 60, .lokace = "K"}});
    const struct {
        QString consignment, typed, quantity;
        bool refused;
    } cases[] = {
        {"", "12", "1,000", true},
        {"", "10", "10,000", false},
        {"K", "16", "1,000", true},
        {"K", "15", "15,000", false},
    };
    for (const auto& [consignment, typed, quantity, refused] : cases) {
        SCOPED_TRACE(consignment.toStdString() + " " + typed.toStdString());
        shell.set("PLNZLOKACE", consignment, {"PP"});
        newSale().type("polkod", "A1").press("ENTER");
        user.type("polmnoz", typed).press("ENTER");
        if (refused)
            user.sees("").click("OK");
        EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre(quantity));
        leave();
    }
}

} // namespace
} // namespace tavelorn
