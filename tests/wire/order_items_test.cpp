// Orders of the sample wire works take wire material in the works' own item windows: a received order from
// a listed batch or from the material specification dialog, an issued order from the panel of its kind.

#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "wire_works.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The tests share one route through the windows: startOrder leaves the first item's window open,
// the test fills it and clicks "Ulož", which opens another empty item, and saveOrder leaves the
// item window and stores the whole order. Only then do they read the books, through serialsOf and
// books->request, by the number that saveOrder returns.
class OrderItems : public WireWorks {
protected:
    /// The live serial rows of the order's items, as "code text quantity".
    QStringList serialsOf(const DocumentNumber& order) const {
        // The rows come in the order in which the table is read, and the tests compare them with
        // ElementsAre, so the sequence of items counts as well as their texts. The serial text
        // keeps its inner blanks, because its parts stand at fixed positions.
        QStringList rows;
        Cursor serials = books->unit("SK").open(skschb::table);
        for (const Record& serial : serials.all()) {
            // An item's reference begins with the number of its order, so a match of the beginning
            // finds the rows of all its items. Both sides are taken padded, which keeps the blanks
            // that belong to the number in their places; cancelled rows are left out.
            if (serial.padded(skschb::cislopz).startsWith(order.padded()) && !serial[skschb::zruseno])
                rows << serial[skschb::kod] + " " + serial[skschb::scislo] + " " +
                            serial[skschb::mnoz].toString(0);
        }
        return rows;
    }

    // Needs an item window open: the first "Skončit" leaves that window, not the order, and
    // "Uložit" then works on the order itself. "Zrušit" only declines the printing, as the order
    // is already saved when the question comes.
    DocumentNumber saveOrder(const QString& module) {
        user.click("Skončit").click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
        DocumentNumber last;
        // Each header overwrites the one before, so the result is the last header read. This finds
        // the new order only while it stands last in its module's table; with no header at all an
        // empty number would be returned.
        for (const Record& header : openHeaders(books->unit(module)).all())
            last = header[sypohb::doklad];
        return last;
    }

    /// 300 kg of rod 5.50 mm C9D from its batch at TA, saved as the order's first item.
    void typeRodItem() {
        user.type("lokace", "TA").press("ENTER");
        user.type("druh", "V").press("ENTER").type("prumer", "5,5").press("ENTER");
        // "C" is enough to choose the listed batch "C9D | M". With a batch chosen, the quantity is
        // accepted without the specification dialog.
        user.type("jakost", "C9D").press("ENTER").type("provedeni", "C").press("ENTER");
        user.type("mnoz", "300").press("ENTER");
        // The works sells at its contracts' prices, so the quantity check warns of the cards' zero price.
        user.click("Ulož").sees("Prodejní cena je nižší než skladová cena zboží.").click("OK");
    }

    // Ends with the window of the first item open and still empty, which is where typeRodItem and
    // the tests begin to type.
    void startOrder(const QStringList& menu, const QString& page, const QString& partner) {
        user.chooseByKeys(menu);
        user.click("Nový doklad").page(page).type("prkod", partner);
        user.click("Vlož");
    }
};

// Both ways to a batch text go through one order: the rod takes a batch that lies at TA, while the
// coil has none there and gets its text from the dialog. Their stored texts differ in the
// separator, bars for the listed batch and asterisks for the stated specification.
TEST_F(OrderItems, AReceivedOrderTakesWireFromAListedBatchOrFromTheSpecificationDialog) {
    startOrder({"Prodej", "Objednávky přijaté"}, "Plátce", "PLETIVA");
    user.type("lokace", "TA").press("ENTER");
    user.type("druh", "V").press("ENTER").type("prumer", "5,5").press("ENTER").type("jakost", "C9D").press("ENTER");
    EXPECT_EQ(user.focus(), "provedeni") << "a rod has no winding";
    // The list reads the batch as the foreman does, without the padding of its text.
    const std::vector<QStringList> listed = user.rows("provedeni");
    EXPECT_TRUE(std::ranges::any_of(listed, [](const QStringList& row) { return row.value(0) == "C9D | M"; }));
    user.type("provedeni", "C").press("ENTER");
    EXPECT_EQ(user.text("provedeni"), "C9D | M");
    EXPECT_EQ(user.text("disp"), "4 000,000");
    EXPECT_EQ(user.text("cdisp"), "4 000,000");
    user.type("mnoz", "300").press("ENTER").type("kusy", "2").press("ENTER");
    EXPECT_EQ(user.text("popis"), "Válcovaný drát  5,50 mm - C9D") << "the card's name";
    user.type("zeme", "KS-2026/7").press("ENTER").press("ENTER").type("skp", "OBJ 118").press("ENTER");
    user.pictureOfWindow(inRunFolder("received_item.png"));
    // The works sells at prices of its contracts, so the quantity check only warns of the cards' zero price.
    user.click("Ulož").sees("Prodejní cena je nižší než skladová cena zboží.").click("OK");

    // Coils still to be drawn: no batch lies at the location, so the dialog states what they will be.
    EXPECT_EQ(user.text("zeme"), "KS-2026/7") << "a new item takes the last one's numbers";
    EXPECT_EQ(user.text("skp"), "OBJ 118");
    // The code is put together from the kind, the diameter in hundredths of a millimetre on four
    // digits, and the winding: H, 1.80 mm as 0180 and K0800 give H0180K0800.
    user.type("druh", "H").press("ENTER").type("prumer", "1,8").press("ENTER");
    EXPECT_FALSE(user.isEnabled("jakost"));
    user.type("navin", "K0800").press("ENTER");
    // One row is allowed because the list may still hold a blank one.
    EXPECT_TRUE(user.rows("provedeni").size() <= 1u) << "nothing of the kind and diameter lies there";
    // Leaving the quantity while no batch is chosen is what opens the dialog.
    user.type("mnoz", "950").press("ENTER");
    ASSERT_EQ(user.title(), "Specifikace použitého materiálu");
    EXPECT_FALSE(user.isVisible("jakost")) << "a coil's grade is asked only under JEJAKOST";
    user.pick("provedeni", "M").check("zihani").pick("navin", "K0800");
    user.pictureOfWindow(inRunFolder("specification_dialog.png"));
    user.click("Pokračovat");
    // After the winding and its backslash come ten positions for the grade, blank here because the
    // dialog did not ask for it, then M for the finish and Z for the ticked annealing; the last
    // two parts stay empty.
    EXPECT_EQ(user.text("provedeni"), "K0800\\          *M *Z *  *");
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("OK");
    const DocumentNumber order = saveOrder("OP");
    EXPECT_THAT(serialsOf(order), ElementsAre("V0550C9D C9D       |M |  |  | 300",
                                              "H0180K0800 K0800\\          *M *Z *  * 950"));
    const Record rod = books->request(order, 0);
    EXPECT_EQ(rod[skpzhb::mnoz], 300_d);
    // The two pieces typed in "kusy" are kept apart from the 300 kg, with a unit of their own.
    EXPECT_EQ(rod[skpzhb::distmnoz], 2_d);
    EXPECT_EQ(rod[skpzhb::distjedn], "ks");
    EXPECT_EQ(rod[skpzhb::zeme], "KS-2026/7");
    EXPECT_EQ(rod[skpzhb::skp], "OBJ 118");
    EXPECT_EQ(rod[skpzhb::lokace], "TA");
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("H0180K0800"));
    // The card made from this window is named by kind and diameter alone, without the winding that
    // an issued order's item writes into the name.
    EXPECT_EQ(cards[skcisl::popis], "Tažený drát  1,80");
    EXPECT_EQ(cards[skcisl::kodz], "ZBOZI");
    EXPECT_TRUE(cards[skcisl::serno]);
}

// The item is stored first, then changed and declined, then opened again from the list: only the
// second opening shows whether the refusal left the stored values alone, since the window itself
// keeps the changed ones.
TEST_F(OrderItems, DecliningTheCardOfAChangedCodeLeavesTheStoredItemAndItsBatchAsTheyWere) {
    startOrder({"Prodej", "Objednávky přijaté"}, "Plátce", "PLETIVA");
    typeRodItem();
    user.click("Skončit").pick("polozky", "V0550C9D").click("edituj");
    EXPECT_EQ(user.text("druh"), "V");
    EXPECT_EQ(user.text("prumer"), "5,50");
    EXPECT_EQ(user.text("jakost"), "C9D");
    EXPECT_EQ(user.text("provedeni"), "C9D | M");
    EXPECT_EQ(user.text("mnoz"), "300,000");

    // The blank row has to be picked to drop the batch of the 5.50 mm rod. Without a batch the
    // quantity then leads to the dialog, which asks a rod for its grade.
    user.type("prumer", "6").press("ENTER").press("ENTER").pick("provedeni", "").press("ENTER");
    user.type("mnoz", "500").press("ENTER");
    ASSERT_EQ(user.title(), "Specifikace použitého materiálu");
    user.pick("jakost", "C9D").click("Pokračovat");
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("Zrušit");
    EXPECT_EQ(user.title(), "Položka objednávky drátu") << "the window keeps what was typed";
    // No finish was picked, so only the grade is filled, padded to ten positions.
    EXPECT_EQ(user.text("provedeni"), "C9D       *  *  *  *");

    // "Skončit" throws away the 6 mm and the 500 kg, and the item is read anew.
    user.click("Skončit").pick("polozky", "V0550C9D").click("edituj");
    EXPECT_EQ(user.text("prumer"), "5,50");
    EXPECT_EQ(user.text("provedeni"), "C9D | M") << "the item's batch is still the listed one";
    const DocumentNumber order = saveOrder("OP");
    EXPECT_EQ(books->request(order)[skpzhb::kod], "V0550C9D");
    EXPECT_THAT(serialsOf(order), ElementsAre("V0550C9D C9D       |M |  |  | 300"));
    // 6 mm would have given the code V0600C9D; its card must not remain after "Zrušit".
    EXPECT_FALSE(books->unit("SK").open(skcisl::table, "kod").seek("V0600C9D"));
}

// Each kind has boxes of its own, "ho" before a coil's names and "va" before a rod's. One order
// carries both, a coil to be received and a rod to be issued, so that the direction of each item
// can be compared in the books.
TEST_F(OrderItems, AnIssuedOrderItemMakesTheCodeTheCardTheBatchTextAndTheReceivingPlant) {
    startOrder({"Nákup", "Objednávky vydané"}, "Dodavatel", "VALCOVNA");
    user.type("lokace", "TA").press("ENTER").type("druh", "H").press("ENTER");
    user.type("hotyp", "TR").press("ENTER").type("hoprumer", "2,2").press("ENTER");
    user.type("honavin", "K0800").press("ENTER").check("hozihany").press("ENTER");
    // The coil's grade enters neither its code nor its batch text: H0220K0800TR ends with the
    // winding and the type.
    user.type("hojakost", "C9D").press("ENTER");
    user.type("mnoz", "500").press("ENTER").type("kusy", "1").press("ENTER");
    user.type("zeme", "KS-2026/3").press("ENTER").click("žíhárna");
    user.pictureOfWindow(inRunFolder("issued_item.png"));
    user.click("Ulož").sees("Uvedený materiál nemá skladovou kartu").click("OK");

    // The rod that the supplier takes back to roll: a negative quantity issues it.
    EXPECT_EQ(user.text("zeme"), "KS-2026/3") << "a new item takes the last one's contract";
    user.type("druh", "V").press("ENTER").type("vaprumer", "5,5").press("ENTER");
    user.type("vajakost", "C9D").press("ENTER").pick("vaprovedeni", "M").press("ENTER");
    user.type("tavba", "T-4711").press("ENTER").type("mnoz", "-500").press("ENTER");
    EXPECT_FALSE(user.isEnabled("žíhárna")) << "rod goes to no plant";
    user.click("Ulož").sees("Prodejní cena je nižší než skladová cena zboží.").click("OK").click("Skončit");

    // Both items are opened again before the order is saved, so these values come back from the
    // order being edited, each into the boxes of its own kind.
    user.pick("polozky", "H0220K0800TR").click("edituj");
    EXPECT_EQ(user.text("druh"), "H");
    EXPECT_EQ(user.text("hoprumer"), "2,20");
    EXPECT_EQ(user.text("honavin"), "K0800");
    EXPECT_EQ(user.text("hotyp"), "TR");
    EXPECT_TRUE(user.isChecked("hozihany"));
    EXPECT_EQ(user.text("cil"), "žíhárna");
    EXPECT_FALSE(user.isEnabled("lokace")) << "a stored item keeps its location";
    user.click("Skončit").pick("polozky", "V0550C9D").click("edituj");
    EXPECT_EQ(user.text("vaprumer"), "5,50");
    EXPECT_EQ(user.text("vajakost"), "C9D");
    EXPECT_EQ(user.text("vaprovedeni"), "M");
    EXPECT_EQ(user.text("tavba"), "T-4711");
    EXPECT_EQ(user.text("mnoz"), "-500,000");

    const DocumentNumber order = saveOrder("OV");
    const Record coil = books->request(order, 0), rod = books->request(order, 1);
    EXPECT_EQ(coil[skpzhb::kod], "H0220K0800TR");
    EXPECT_EQ(coil[skpzhb::popis], "Tažený drát  2,20 mm - Koš 800 kg TR");
    EXPECT_EQ(coil[skpzhb::cillok], "Ž");
    EXPECT_TRUE(coil[skpzhb::skstr]);
    EXPECT_EQ(coil[skpzhb::distmnoz], 1_d);
    EXPECT_EQ(rod[skpzhb::kod], "V0550C9D");
    // The sign typed in the window becomes a direction in the books: -500 is stored as 500 with
    // skstr false, while the coil's positive quantity has skstr true.
    EXPECT_FALSE(rod[skpzhb::skstr]) << "an issue of 500 kg";
    EXPECT_EQ(rod[skpzhb::mnoz], 500_d);
    EXPECT_EQ(rod[skpzhb::skp], "T-4711");
    // The rod's text begins with the supplier's code, padded to ten positions, where a listed
    // batch has its grade. The coil has blanks up to the bar before the Z of its annealing.
    EXPECT_THAT(serialsOf(order), ElementsAre("H0220K0800TR              |Z 500", "V0550C9D VALCOVNA  |M | 500"));
}

} // namespace
} // namespace tavelorn
