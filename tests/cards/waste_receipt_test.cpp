/*
 * Drives the window that takes usable waste back into stock for an order, and reads the lines it
 * writes: receipts at no price, and issues where a negative quantity is entered. The fixture puts
 * the items and the free stock into the books and notes the order's lines before a window opens.
 * The tests then fill the rows kovol and kovor and look at the lines beyond those noted. A
 * quantity is checked on leaving its box, and the two rows are checked together on saving.
 */
#include "card_plant.h"
#include "cards/stock/waste_receipt.h"
#include "documents/stock/stock_figures.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The plant's usable waste: three sheets of two-sided waste lie free at 01.
struct WasteReceipt : CardPlant {
    WasteReceipt() {
        books.addItem("ODPADPLAST1");
        books.addItem("ODPADPLAST2");
        books.write("FP", {{"ODPADPLAST2", 3, 1}});
    }

    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvaprijodp", "stkorvaprijodp"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }
    /// The lines that the order has beyond its product and material.
    QStringList added() const { return items(order).mid(planned.size()); }
    Decimal free(const QString& code) const { return stockFigures(books.unitOf(order), "01", code).available; }

    // Filled before the constructor's body and before a window can write, so its size is where
    // added() starts; that works only while items() puts new lines after the old ones.
    const QStringList planned = items(order);
    User user;
};

TEST_F(WasteReceipt, TakesTheWasteBackIntoTheLocationAtNoPriceLineByLine) {
    open();
    EXPECT_EQ(user.title(), "Příjem upotřebitelného odpadu");
    EXPECT_FALSE(user.isVisible("smena"));
    // Typed in small letters on purpose: the item is still found, and its line carries the code in
    // capitals.
    user.type("kovol", "odpadplast1").press("TAB");
    EXPECT_EQ(user.text("kovolpopis"), "ODPADPLAST1");
    user.type("kovol0", "12").type("kovor", "ODPADPLAST1").type("kovor0", "5").press("TAB");
    user.picture(inRunFolder("prijem_odpadu.png")).click("Uložit");
    EXPECT_THAT(added(), ElementsAre("ODPADPLAST1 12.000 0.00 0.00 příjem", "ODPADPLAST1 5.000 0.00 0.00 příjem"))
        << "one line for each row, even of the same item";
    EXPECT_THAT(records(order), ElementsAre()) << "no operation is recorded";
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("kovol"), "");
    EXPECT_EQ(user.text("kovol0"), "0");
}

TEST_F(WasteReceipt, AnIssueOfWasteNeedsOprvyrmnAndNeverTakesMoreThanIsFree) {
    open();
    // Without OPRVYRMN a negative quantity is refused outright; with it, below, the same entry
    // only brings a warning and then the check of the free stock.
    user.type("kovor", "ODPADPLAST2").type("kovor0", "-3").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "kovor0");
    user.click("Zavřít");

    firm.set("OPRVYRMN", true, {"VY"});
    open();
    user.type("kovor", "ODPADPLAST2").type("kovor0", "-4").press("TAB");
    user.sees("Zadáváte množství < 0.").click("OK").sees("Uvedené množství není k dispozici.").click("OK");
    EXPECT_EQ(user.focus(), "kovor0");
    // Typed anew, the correction is warned about: the quantity refused before the right was given did not
    // come back with the window.
    user.type("kovor0", "-3").click("Uložit").sees("Zadáváte množství < 0.").click("OK");
    // The sign does not show in the line: -3 appears as 3.000, and the missing word příjem tells
    // an issue from a receipt. It takes all 3 free pieces, which leaves 0.
    EXPECT_THAT(added(), ElementsAre("ODPADPLAST2 3.000 0.00 0.00")) << "an issue";
    EXPECT_EQ(free("ODPADPLAST2"), 0);
}

TEST_F(WasteReceipt, TwoRowsIssuingOneItemTogetherMustFindItFree) {
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    // Each row alone asks for 2 of the 3 pieces, so leaving its box brings the warning and no
    // refusal. Only the save adds the rows up.
    user.type("kovol", "ODPADPLAST2").type("kovol0", "-2").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.type("kovor", "ODPADPLAST2").type("kovor0", "-2").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    // Together they take 4 of the 3 that the location has.
    user.click("Uložit").sees(
        "Uvedené množství není k dispozici.\nZboží ODPADPLAST2 na lokaci 01: k dispozici 3 ks.");
    user.click("OK");
    EXPECT_EQ(user.focus(), "kovor0");
    EXPECT_THAT(added(), ElementsAre()) << "nothing is written";
    EXPECT_EQ(free("ODPADPLAST2"), 3);
}

TEST_F(WasteReceipt, AnUnknownCodeOpensTheListAndAModalWindowWithNothingFilledStillCloses) {
    std::optional<bool> result;
    // The call returns when its window closes, so result stays empty until then, and finding true
    // in it also proves that the window closed.
    user.start([&] { result = stkorvabase::vratvyst<stkorvaprijodp>(order); });
    user.type("kovol", "NENI").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "kovol");
    user.type("kovol", "").type("kovol0", "4").click("Uložit");
    EXPECT_EQ(result, true);
    EXPECT_THAT(added(), ElementsAre()) << "a quantity without a code gives no line";
}

} // namespace
} // namespace tavelorn
