// The items of a service intervention entered as it moves on to a state whose action asks for them, in the
// window that the state change opens; the state is written only when the items were saved or accepted.

#include "core/messages.h"
#include "item_entry_fixture.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

class ItemEntryAtState : public ItemEntryFixture {};

// The technician sees the device, the customer and the repair, enters the work in the unit's work item and
// saves: the item is stored with the document, and the document is in the diagnosis.
TEST_F(ItemEntryAtState, TheItemsEnteredAreStoredAndTheStateWritten) {
    firm.set("POLWDNO", "W1", {"SZ"});
    firm.set("WEDITMN", true, {"SZ"});
    const DocumentNumber document = job();
    diagnose();
    ASSERT_EQ(user.title(), "Zadání položek dokladu " + document.text());
    EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
    EXPECT_EQ(user.text("vcislo"), "KV-001");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("zodpoved"), "NOVAK");
    user.click("Vlož");
    user.pick("typ", "Výkon")
        .press("TAB")
        .type("kod", "OPRAVA")
        .press("TAB")
        .retype("mnoz", "2")
        .press("TAB");
    EXPECT_EQ(user.text("cena"), "300,00");
    EXPECT_FALSE(user.isEnabled("distmnoz")) << "the technician may not enter the work done";
    user.click("Ulož").click("Skončit");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"OPRAVA"});
    user.picture(inRunFolder("si/naplnpols.png"));
    user.click("Ulož");
    EXPECT_EQ(history(document).split(u' ').last(), "DIAGNOSTIKA");
    const Record item = books.request(document);
    EXPECT_EQ(item[skpzhb::kod], "OPRAVA");
    EXPECT_EQ(item[skpzhb::mnoz], 2_d);
    EXPECT_EQ(item[skpzhb::cena], 300_d);
}

// Leaving the window stops the state change; the items typed are not stored.
TEST_F(ItemEntryAtState, LeavingTheWindowRefusesTheState) {
    const DocumentNumber document = job();
    diagnose();
    user.click("Vlož").pick("typ", "Výkon").press("TAB").type("kod", "OPRAVA").press("TAB");
    user.click("Ulož").click("Skončit");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    user.sees("se nepodařilo změnit").click("OK");
    EXPECT_FALSE(history(document).contains("DIAGNOSTIKA"));
    EXPECT_TRUE(books.lines(document).empty());
}

// No items at all, under JENPLNE: they are required, and the window stays until the user leaves it.
TEST_F(ItemEntryAtState, UnderJenplneAStateNeedsItems) {
    firm.set("JENPLNE", true, {"SZ"});
    const DocumentNumber document = job();
    diagnose();
    user.click("Ulož").sees("alespoň jednu položku").click("OK");
    EXPECT_EQ(user.title(), "Zadání položek dokladu " + document.text());
    user.click("Skončit").sees("se nepodařilo změnit").click("OK");
    EXPECT_FALSE(history(document).contains("DIAGNOSTIKA"));
}

// Without JENPLNE the user confirms that there are no items, and the state is written with nothing stored.
TEST_F(ItemEntryAtState, AStateWithoutItemsIsConfirmed) {
    const DocumentNumber document = job();
    diagnose();
    user.click("Ulož").sees("bez položek").click("OK");
    EXPECT_EQ(history(document).split(u' ').last(), "DIAGNOSTIKA");
    EXPECT_TRUE(books.lines(document).empty());
}

// A device without a model takes no item, though the customer is known.
TEST_F(ItemEntryAtState, AnItemNeedsTheModel) {
    job({});
    diagnose();
    user.click("Vlož").sees("kód modelu").click("OK");
    EXPECT_FALSE(user.title().startsWith("Detail"));
}

// Goods that need serial numbers are not stored without them, and the window stays.
TEST_F(ItemEntryAtState, GoodsAreNotStoredWithoutTheirSerialNumbers) {
    const DocumentNumber document = job();
    diagnose();
    user.click("Vlož").type("kod", "CERPADLO").press("TAB");
    user.click("Ulož").click("Skončit");
    user.click("Ulož").sees("sériových čísel").click("OK");
    EXPECT_EQ(user.title(), "Zadání položek dokladu " + document.text());
    EXPECT_TRUE(books.lines(document).empty());
}

// The unit's own check of the items, named by KKELMDOKL, is given the window's name; the message of the
// number it answers keeps the window, and its empty answer lets the items be stored.
TEST_F(ItemEntryAtState, TheUnitsCheckOfTheItemsHasTheLastWord) {
    firm.set("KKELMDOKL", "KONTRPOL", {"SZ"});
    QString checked;
    int answer = 19;
    registry().routine("KONTRPOL", [&](const QString& window) {
        checked = window;
        return answer;
    });
    const DocumentNumber document = job();
    diagnose();
    user.click("Vlož").pick("typ", "Výkon").press("TAB").type("kod", "OPRAVA").press("TAB");
    user.click("Ulož").click("Skončit");
    user.click("Ulož").sees("nebylo při přesunu vydáno").click("OK");
    EXPECT_EQ(checked, "stdoklad");
    EXPECT_TRUE(books.lines(document).empty());
    answer = 0;
    user.click("Ulož");
    EXPECT_EQ(books.lines(document).size(), 1u);
    EXPECT_EQ(history(document).split(u' ').last(), "DIAGNOSTIKA");
}

// The unit's check is given the name of the window of the items entered at a state, through which it reaches
// the window while it is open.
class UnitsCheckOfItems : public ItemEntryFixture {
protected:
    UnitsCheckOfItems() {
        firm.set("KKELMDOKL", "KONTRPOL", {"SZ"});
        registry().routine("KONTRPOL", [this](const QString& window) {
            checked = window;
            reached = Formula("TYPE(jmeno)").with("jmeno", window).evaluate().text();
            return 0;
        });
        document = job();
        diagnose();
        user.click("Vlož").pick("typ", "Výkon").press("TAB").type("kod", "OPRAVA").press("TAB");
        user.click("Ulož").click("Skončit");
        user.click("Ulož");
    }
    QString checked, reached;
    DocumentNumber document;
};

TEST_F(UnitsCheckOfItems, ReachesTheWindowByTheNameItIsGiven) {
    EXPECT_EQ(reached, "O") << checked.toStdString();
    EXPECT_EQ(books.lines(document).size(), 1u);
}

// The windows of the items and of the header entered at a state are made under the one name stdoklad.
TEST_F(UnitsCheckOfItems, IsGivenTheNameStdoklad) {
    EXPECT_EQ(checked, "stdoklad");
}

// Worked by hand: the items entered at a state must carry numbers for their whole quantity, not only for what
// is permitted of it. A pump that the card numbers piece by piece and whose numbers need not match the
// permitted quantity (vyrno), two of it on the intervention, P1 to P3 in stock. The window asks for 2; with
// P1 alone entered 1 is not the 2 of the line (POLOZKY 38) and the window stays; with P2 it closes.
TEST_F(ItemEntryAtState, ItsGoodsTakeSerialNumbersForTheirWholeQuantity) {
    Cursor cards = books.unit("SZ").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek(QString("CERPADLO")));
    cards.update({{skcisl::vyrno, true}});
    books.write("FP", {{.kod = "CERPADLO", .mnoz = 3, .price = 100, .serialNumbers = {"P1", "P2", "P3"}}});
    job();
    diagnose();
    user.click("Vlož").type("kod", "CERPADLO").press("TAB");
    user.page("Cena").retype("neuctmn", "2").press("TAB");
    user.click("serc");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    user.pick("scislo", "P1");
    EXPECT_EQ(user.text("sczbmn"), "1,000");
    user.click("Skončit").sees(messageText("POLOZKY", 38)).click("OK");
    EXPECT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.focus(), "seznam");
    user.click("Vkládání SC").pick("scislo", "P2");
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    user.click("Skončit");
    EXPECT_NE(user.title(), "Sériová čísla");
}

} // namespace
} // namespace tavelorn
