/*
 * Tests the components of an invoice line at two levels. The Components tests hand a
 * ComponentEntry and the copy of the component rows straight to the pricing and checking
 * functions, and read the result back from the entry. The ComponentWindow tests click and type
 * through the window, then compare its totals with the rows that liveRows returns. The sums follow
 * one pattern: quantity times unit price less a discount that counts only while slevtyp is set, or
 * a percentage of the goods while cenatyp is set.
 */
#include "component_window_fixture.h"
#include "core/messages.h"
#include "documents/details/component_rows.h"
#include "documents/details/component_window.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skctab.h"
#include "handles/skkomp.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "support/books_test.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

using namespace skkomp;

// Both addRow and entry write this key, so the component under test and the goods that its share
// is taken from belong to the same line.
const LineKeys line{.cislouc = "FV01ZZZZZZZZ00000001"};

/// The components of an invoice line, of which goods are 2 × 100 and 1 × 50.
class Components : public BooksTest {
protected:
    // newCopies comes first because addRow inserts into the component copy. The two rows make
    // goods of 250, the base of the shares expected below.
    Components() {
        document.newCopies();
        addRow("SK", 2, 100);
        addRow("SK", 1, 50);
    }

    void addRow(const QString& type, Decimal quantity, Decimal price) {
        copy().insert({{cislouc, line.cislouc}, {typ, type}, {kod, "A1"}, {mnoz, quantity}, {djcena, price}});
    }

    // Returns the document's own cursor, not a second one, so a test that updates it right after
    // the constructor changes the row inserted last.
    Cursor& copy() { return *document.components(); }

    // The key and the type SK are set before the caller's row, so a row that names its own typ,
    // such as VK, overrides the default. The record is not inserted into the copy, which leaves
    // the goods at 250.
    ComponentEntry entry(const Changes& row, Value puvodni = Value()) {
        Record made = copy().newRecord();
        made.set({{cislouc, line.cislouc}, {typ, "SK"}});
        made.set(row);
        return {.unit = document.unit(),
                .header = document.header(),
                .row = made,
                .puvodni = puvodni,
                .line = line};
    }

    EditedDocument document{books.unit("FV")};
};

// Worked by hand: 2 × 150 less 10 % is 270, and 300 while slevtyp is off, even with a percentage
// filled in. A share of 5 % of 250 is 12.50, and 20 % off that is 10; for a share the unit price
// follows the result. In the last case cenatyp is not set, so the unit price of 10 stays and only
// the amount drops to 8.
TEST_F(Components, APriceChangePricesTheComponentByItsRule) {
    struct Case {
        Changes row;
        FieldHandle changed;
        Decimal dcena;
        Decimal djcena;
    };
    const Case cases[]{
        {{{mnoz, 2_d}, {djcena, 150_d}, {slevtyp, true}, {slevproc, 10_d}}, slevtyp, 270, 150},
        {{{mnoz, 2_d}, {djcena, 150_d}, {slevtyp, false}, {slevproc, 10_d}}, slevproc, 300, 150},
        {{{typ, "VK"}, {mnoz, 1_d}, {cenatyp, true}, {cenaproc, 5_d}}, cenatyp, 12.5_d, 12.5_d},
        {{{typ, "VK"}, {mnoz, 1_d}, {cenatyp, true}, {cenaproc, 5_d}, {slevtyp, true}, {slevproc, 20_d}},
         slevtyp,
         10,
         10},
        // Back to a plain price, from the share's price that had its discount taken off already.
        {{{typ, "VK"}, {mnoz, 1_d}, {djcena, 10_d}, {slevtyp, true}, {slevproc, 20_d}}, cenatyp, 8, 10},
    };
    // The entry starts with 99 as its previous value, which none of the changed fields holds, so
    // the last check passes only if repricing has stored the field's current value there.
    for (const Case& c : cases) {
        ComponentEntry made = entry(c.row, 99);
        EXPECT_TRUE(repriceComponent(made, copy(), c.changed));
        EXPECT_EQ(made.row[dcena], c.dcena) << c.changed.name().toStdString();
        EXPECT_EQ(made.row[djcena], c.djcena);
        EXPECT_EQ(made.puvodni, made.row.value(c.changed.name()));
    }
}

// If the discount counted, the second row would be worth 25 and the share 5 % of 225, which is
// 11.25; the expected 12.50 is 5 % of the full 250.
TEST_F(Components, AShareIsOfTheGoodsBeforeTheirDiscounts) {
    copy().update({{slevtyp, true}, {slevproc, 50_d}}); // the last row of goods
    ComponentEntry made = entry({{typ, "VK"}, {mnoz, 1_d}, {cenatyp, true}, {cenaproc, 5_d}});
    EXPECT_TRUE(checkComponentShare(made, copy()));
    EXPECT_EQ(made.row[dcena], 12.5_d);
}

TEST_F(Components, AComponentNeedsAKnownCodeAndAPositiveQuantity) {
    QString offered;
    ComponentEntry made = entry({{kod, "X9"}});
    // The callback stands where a picker would open: it is handed the component's type and the
    // code as typed, and the check still fails with a notice.
    EXPECT_FALSE(
        checkComponentCode(made, copy(), [&](ComponentEntry&, const QString& type, const QString& typed) {
            offered = type + " " + typed;
        }));
    EXPECT_EQ(offered, "SK X9");
    EXPECT_EQ(user.notices().back(), messageText("POLOZKY", 23));

    // Accepting a known code starts the component afresh: the quantity of 5 becomes 1 and the
    // discount is switched off, so the amount equals the unit price. The accepted code becomes the
    // previous value.
    made = entry({{kod, "A2"}, {mnoz, 5_d}, {slevtyp, true}, {slevproc, 3_d}});
    EXPECT_TRUE(checkComponentCode(made, copy()));
    EXPECT_EQ(made.row[mnoz], 1_d);
    EXPECT_FALSE(made.row[slevtyp]);
    EXPECT_EQ(made.row[dcena], made.row[djcena]);
    EXPECT_EQ(made.puvodni, Value("A2"));

    made.row.set(mnoz, 0_d);
    EXPECT_FALSE(checkComponentQuantity(made, copy()));
    EXPECT_EQ(user.notices().back(), messageText("POLOZKY", 57));
}

struct ComponentWindow : ComponentWindowFixture {};

// A quantity of 0 is refused with a message, and the box can then be typed over. The saved row
// gets the line's key and the number 1 as the first component, and 3 × 40 gives the 120 shown in
// the total.
TEST_F(ComponentWindow, AComponentIsTypedAndSaved) {
    open();
    EXPECT_EQ(user.title(), "Rozklad - A1 : A1");
    user.click("Vložit").type("kod", "A2").press("TAB");
    EXPECT_EQ(user.focus(), "mnoz") << "a known code goes on past the picker";
    user.type("mnoz", "0").press("ENTER");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 57));
    user.type("mnoz", "3").type("djcena", "40").press("TAB");
    user.click("Uložit");
    const std::vector<Record> rows = liveRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][kod], "A2");
    EXPECT_EQ(rows[0][cislouc], key);
    EXPECT_EQ(rows[0][detno], 1);
    EXPECT_EQ(rows[0][dcena], 120_d);
    EXPECT_EQ(user.text("celkcena"), "120,00");
}

TEST_F(ComponentWindow, AWorkComponentPricedAsAShareOfTheGoodsIsTypedAndSaved) {
    // Goods of the set 2 × 100 and 1 × 50 = 250; 5 % of them is 12.50; 20 % off that, 10.00. An unknown work
    // code offers the work items and keeps the focus.
    books.addWork("MONT");
    addComponent({{typ, "SK"}, {kod, "A2"}, {mnoz, 2_d}, {djcena, 100_d}});
    addComponent({{typ, "SK"}, {kod, "A2"}, {mnoz, 1_d}, {djcena, 50_d}});
    open();
    user.click("Vložit").pick("typ", "Výkon").type("kod", "NIKDO").press("TAB");
    EXPECT_EQ(user.title(), "Číselník výkonů");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 23));
    user.press("ESC");
    EXPECT_EQ(user.focus(), "kod");

    user.type("kod", "MONT").press("TAB");
    user.check("cenatyp").type("cenaproc", "5").press("TAB");
    EXPECT_EQ(user.text("dcena"), "12,50");
    user.check("slevtyp").type("slevproc", "20").press("TAB");
    EXPECT_EQ(user.text("dcena"), "10,00");
    user.click("Uložit");
    const std::vector<Record> rows = liveRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][kod], "MONT");
    EXPECT_EQ(rows[2][dcena], 10_d);
    EXPECT_EQ(rows[2][djcena], 10_d) << "the share's price is its unit price";
}

// Worked by hand: the total is 180 + 30 = 210, the goods at full price are 2 × 100 = 200, and with
// the work of 30 they make 230.
TEST_F(ComponentWindow, TheListSumsTheSetAndCancelsAComponent) {
    addComponent({{typ, "SK"},
                  {kod, "A1"},
                  {detno, 1},
                  {mnoz, 2_d},
                  {djcena, 100_d},
                  {dcena, 180_d},
                  {slevtyp, true},
                  {slevproc, 10_d}});
    addComponent({{typ, "VK"}, {kod, "W1"}, {detno, 2}, {djcena, 30_d}, {dcena, 30_d}});
    open();
    EXPECT_EQ(user.text("celkcena"), "210,00");
    EXPECT_EQ(user.text("kompcena"), "200,00") << "the goods before their discount";
    EXPECT_EQ(user.text("vyrcena"), "230,00");

    // Row 1 is the second one, the work of 30. The first click on Zrušit asks the question and the
    // next one, inside the question, declines it; only OK removes the row, which leaves 180.
    user.pickRow("seznam", 1).click("Zrušit").sees(messageText("POLOZKY", 36)).click("Zrušit");
    EXPECT_EQ(liveRows().size(), 2u) << "a component stays unless the question is confirmed";
    user.click("Zrušit").sees(messageText("POLOZKY", 36)).click("OK");
    EXPECT_EQ(liveRows().size(), 1u);
    EXPECT_EQ(user.text("celkcena"), "180,00");

    // A new one is numbered after the components that are left.
    user.click("Vložit").type("kod", "A2").click("Uložit");
    EXPECT_EQ(liveRows().back()[detno], 2);

    // Without an item window the price goes nowhere, and the window closes.
    user.click("Přenos ceny");
    EXPECT_FALSE(user.windows().contains("Rozklad - A1 : A1"));
}

TEST_F(ComponentWindow, AViewedDocumentShowsItsComponentsAndWhatTheyWereBoughtFor) {
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A2");
    card.update({{skcisl::acena, 10_d}});
    // Editing is switched off before the window opens, so the cancel button is hidden and the
    // purchase price button appears. No component has been added at this point, so Položka only
    // gives a message.
    document().editace = false;
    open();
    EXPECT_FALSE(user.isVisible("zrus"));
    EXPECT_TRUE(user.isVisible("nakcena"));
    user.click("Položka").sees(messageText("POLOZKY", 56)).click("OK");
    user.click("Zavřít");

    // One price for each component, whatever its quantity.
    books.unit("FV")
        .open(skkomp::table)
        .insert({{cislouc, key},
                 {typ, "SK"},
                 {kod, "A2"},
                 {detno, 1},
                 {mnoz, 5_d},
                 {djcena, 12_d},
                 {dcena, 60_d}});
    user.click("Detail").click("Nák. cena").sees("Nákupní cena komponent je 10").click("OK");
    user.click("Položka");
    EXPECT_EQ(user.text("kod"), "A2");
    EXPECT_TRUE(user.isReadOnly("kod"));
    user.click("Skončit").click("Zavřít");
}

// The share is repriced from the goods after their discount: 216 + 60 = 276, of which 10 % is
// 27.60. The new discount replaces the old 10 %, so A1 becomes 240 × 0.85 = 204, while A2, with no
// discount set, and the share keep their amounts.
TEST_F(ComponentWindow, TheButtonsPriceTheComponentsAgainAndGiveOneDiscountToThoseThatTakeIt) {
    books.addSalePrice("A1", 120, Date(2026, 1, 1));
    books.addSalePrice("A2", 60, Date(2026, 1, 1));
    addComponent({{typ, "SK"},
                  {kod, "A1"},
                  {detno, 1},
                  {mnoz, 2_d},
                  {djcena, 100_d},
                  {slevtyp, true},
                  {slevproc, 10_d},
                  {dcena, 180_d}});
    addComponent({{typ, "SK"}, {kod, "A2"}, {detno, 2}, {djcena, 50_d}, {dcena, 50_d}});
    addComponent({{typ, "VK"},
                  {kod, "W1"},
                  {detno, 3},
                  {cenatyp, true},
                  {cenaproc, 10_d},
                  {djcena, 23_d},
                  {dcena, 23_d}});
    // Joins the amounts in row order, so one comparison covers every component and also its place
    // in the list.
    const auto amounts = [this] {
        QStringList shown;
        for (const Record& row : liveRows())
            shown << row[dcena].toString();
        return shown.join(u' ');
    };
    open();
    user.click("Akt. cen").sees("Zadejte datum pro aktualizaci cen").click("Potvrď");
    EXPECT_EQ(amounts(), "216 60 27.6") << "2 × 120 − 10 %, 60, and 10 % of their 276";
    user.click("Sleva").sees("Zadejte slevu pro aktualizaci cen").type("aktsleva", "15").click("Potvrď");
    EXPECT_EQ(amounts(), "204 60 27.6") << "only the component that takes a discount";
    EXPECT_EQ(liveRows().front()[slevproc], 15_d);
}

// The components are priced again at the date the user gives, whatever the document's date: A1 costs 100 from
// 1.1.2026 and 130 from 1.6.2026, so at 1.7.2026 two of it less 10 % are 2 × 130 × 0.9 = 234, and at 1.2.2026
// 2 × 100 × 0.9 = 180.
TEST_F(ComponentWindow, TheComponentsArePricedAgainAtTheDateGiven) {
    books.addSalePrice("A1", 100, Date(2026, 1, 1));
    books.addSalePrice("A1", 130, Date(2026, 6, 1));
    addComponent({{typ, "SK"},
                  {kod, "A1"},
                  {detno, 1},
                  {mnoz, 2_d},
                  {djcena, 90_d},
                  {slevtyp, true},
                  {slevproc, 10_d},
                  {dcena, 162_d}});
    open();
    // The later date is tried first, so the second pass must bring an already repriced row back
    // down. The starting amount of 162 matches neither result, and getting exactly 180 shows that
    // the discount is taken from the list price again, not from the last amount.
    for (const auto& [date, amount] : {std::pair{"1.7.2026", 234_d}, {"1.2.2026", 180_d}}) {
        user.click("Akt. cen")
            .sees("Zadejte datum pro aktualizaci cen")
            .retype("aktdatum", date)
            .click("Potvrď");
        EXPECT_EQ(liveRows().front()[dcena], amount) << date;
    }
}

// Without an item window, as a production order's product has none, the tiers go by the number of products.
TEST_F(ComponentWindow, WithoutAnItemWindowTheTiersGoByTheNumberOfProducts) {
    velkoTiersOfTenSets();
    // The component starts at a price of 1, so the 95 can only come from the repricing.
    addComponent({{typ, "SK"}, {kod, "A1"}, {detno, 1}, {ckat, "VELKO"}, {djcena, 1_d}, {dcena, 1_d}});
    open();
    user.click("Akt. cen").click("Potvrď");
    EXPECT_EQ(liveRows().front()[djcena], 95_d)
        << "the tier of 10 products, 5 % off 100, not the one of none";
}

} // namespace
} // namespace tavelorn
