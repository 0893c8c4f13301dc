/*
 * Drives the order item window as a user would, under the layouts that POLWDNO selects, and checks
 * both what the window shows and what the order then holds in the database. The fixture stocks two
 * goods, and openItem sets the layout before it starts the module and stops at an empty item. From
 * there a test fills in boxes page by page. It then either stores the order through saveOrder and
 * reads its lines back through books, or leaves by the question about unsaved changes, which
 * stores nothing.
 */
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// Goods A1 and A2, ten of each in stock, and a user at a new received order of ALFA in the item window that
/// POLWDNO names.
struct OrderItemLayouts : testing::Test {
    OrderItemLayouts() {
        books.on(Date(2026, 3, 2));
        for (const QString code : {"A1", "A2"}) {
            books.addItem(code);
            books.addSalePrice(code, 100);
        }
        // The purchase is what makes the 10 that the tests expect as available; its price of 50
        // differs from the sale price of 100, so the two can't be mistaken for each other.
        books.write("FP", {{"A1", 10, 50}, {"A2", 10, 50}});
        session().gsklokace = "01";
    }

    // The right is set before the module starts, so the item window opens in the wanted layout.
    // Returns the user, so that a test can go on typing in the same chain.
    User& openItem(const QString& layout) {
        firm.set("POLWDNO", layout, {.module = "OP"});
        user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
        return user.click("Vlož");
    }

    // Expects the item window to be still open: "Skončit" leaves it for the order, and only then
    // "Uložit" saves the order itself.
    DocumentNumber saveOrder() {
        user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
        DocumentNumber last;
        // A test that loops over layouts leaves the orders of its earlier rounds stored, so the
        // one just saved is the last of the series. With no order at all the number returned stays
        // empty.
        for (const Record& header : openHeaders(books.unit("OP")).startingWith(Prefix{"OP01"}))
            last = header[sypohb::doklad];
        return last;
    }

    // The firm has to stand before books, which is built on its database; members are built in the
    // order they are declared.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// The four layouts hold the same item but keep its fields on different pages, so the table names
// the page to turn to before a box is read. T2, for one, has the distribution quantity on
// "Ostatní", the others on "Cena".
TEST_F(OrderItemLayouts, EachLayoutOpensWithItsFieldsWhereItKeepsThemAndSavesTheItem) {
    const struct {
        const char* layout;
        const char* distributionPage; // where the distribution quantity stands
        const char* discountPage;
        const char* serialButton;
    } cases[] = {
        {"D2", "Cena", "Ostatní", "Provedení"},
        {"T1", "Cena", "Ostatní", "S/N"},
        {"T2", "Ostatní", "Ostatní", "S/N"},
        {"S2", "Cena", "Cena", "S/N"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        openItem(each.layout);
        EXPECT_EQ(user.title(), "Detail položky objednávky přijaté");
        EXPECT_TRUE(user.isVisible(each.serialButton));
        user.type("kod", "A1").press("TAB");
        user.page("Cena").type("neuctmn", "3").press("TAB");
        user.page(each.distributionPage);
        EXPECT_TRUE(user.isEnabled("distmnoz"));
        // Nobody typed this one: it follows the quantity of 3 entered in neuctmn.
        EXPECT_EQ(user.text("distmnoz"), "3,000");
        user.page(each.discountPage);
        EXPECT_TRUE(user.isVisible("sleva"));
        user.page("Ostatní");
        EXPECT_FALSE(user.isVisible("akod"));
        EXPECT_FALSE(user.isVisible("zamek"));
        user.click("Ulož");
        const DocumentNumber order = saveOrder();
        EXPECT_EQ(books.request(order)[skpzhb::mnoz], 3_d);
        // 3 × 100 × 1,21 = 363.
        EXPECT_EQ(books.request(order)[skpzhb::cena], 363_d) << "at the sale price of 100, with its VAT";
    }
}

// Enters two items in turn without leaving the window. The values typed at the first are looked at
// twice: on the empty item that follows it, and again once the code A2 has brought in its card.
TEST_F(OrderItemLayouts, UnderD2ANewItemTakesTheContractAndTheOrderOfTheLastOne) {
    // Two units that differ in the zbozi flag, by which the list of distribution units is
    // narrowed.
    Cursor units = books.unit("OP").open(skkusy::table, "mjedn");
    units.insert({{skkusy::mjedn, "KRT"}, {skkusy::popis, "karton"}, {skkusy::zbozi, true}});
    units.insert({{skkusy::mjedn, "HOD"}, {skkusy::popis, "hodina"}, {skkusy::zbozi, false}});
    openItem("D2").type("kod", "A1").press("TAB").page("Cena");
    EXPECT_EQ(user.text("zeme"), "") << "the first item of an order has none";
    EXPECT_EQ(user.text("mnkdisp"), "10");
    QStringList offered;
    for (const QStringList& row : user.rows("distjedn"))
        offered << row.value(0).trimmed();
    EXPECT_TRUE(offered.contains("KRT"));
    EXPECT_FALSE(offered.contains("HOD")) << "not a unit of goods";
    // 12 against 5 is deliberately no multiple, so a quantity recomputed from the distribution
    // quantity would show.
    user.type("neuctmn", "5").press("TAB").type("distmnoz", "12").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "5,000") << "the distribution quantity is taken as it is";
    user.type("zeme", "KS-1").type("skp", "OBJ-7").press("TAB").click("Ulož");
    user.page("Cena");
    EXPECT_EQ(user.text("zeme"), "KS-1");
    EXPECT_EQ(user.text("skp"), "OBJ-7");
    // Taking the card replaces zeme with the card's own value, here empty, but leaves skp alone.
    // That is why only skp reaches the second stored line without being typed again.
    user.type("kod", "A2").press("TAB").page("Cena");
    EXPECT_EQ(user.text("zeme"), "") << "the card's country of origin, which it has none of";
    EXPECT_EQ(user.text("skp"), "OBJ-7");
    user.type("neuctmn", "1").press("TAB").click("Ulož");
    const DocumentNumber order = saveOrder();
    EXPECT_EQ(books.request(order, 0)[skpzhb::distmnoz], 12_d);
    EXPECT_EQ(books.request(order, 0)[skpzhb::zeme], "KS-1");
    EXPECT_EQ(books.request(order, 1)[skpzhb::skp], "OBJ-7");
}

// S2 appears with the right and without it, S5 only without it, which shows that S5 does not
// depend on the right.
TEST_F(OrderItemLayouts, WhatIsAvailableStandsBesideThePricesUnderZobrlstavAndAlwaysInS5) {
    const struct {
        const char* layout;
        bool right;
        bool shown;
    } cases[] = {{"S2", false, false}, {"S2", true, true}, {"S5", false, true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(each.layout).arg(each.right).toStdString());
        grantOffered(firm, "ZOBRLSTAV", each.right, {.module = "OP"});
        openItem(each.layout).type("kod", "A1").press("TAB").page("Cena");
        EXPECT_EQ(user.isVisible("mnkdisp"), each.shown);
        if (each.shown) {
            EXPECT_EQ(user.text("mnkdisp"), "10");
        }
        user.page("Požadavky");
        EXPECT_EQ(user.text("pmnkdisp"), "10") << "the requirements show it whatever the right";
        // The order is dropped, so the next round again starts from a firm with no order stored.
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

/// A1's prices since February are 100, 95 and 80 at the levels 1, 3 and 5, and the user may not sell at
/// level 3. Three pieces at level 5 with its VAT: 3 × 80 × 1,21 = 290,40.
TEST_F(OrderItemLayouts, UnderT1AndT2ThePriceTypeOffersTheLevelsTheUserMaySellAt) {
    books.unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 2, 1)},
                 {price_list_fields::cena1, 100},
                 {price_list_fields::cena3, 95},
                 {price_list_fields::cena5, 80}});
    // Level 3 has a price in the list above, so its absence from the offer can only come from this
    // right.
    firm.set("PRODCENA3", false, {.module = "SK"});
    for (const char* layout : {"T1", "T2"}) {
        SCOPED_TRACE(layout);
        openItem(layout).type("kod", "A1").press("TAB");
        user.page("Cena").type("neuctmn", "3").press("TAB");
        std::vector<QStringList> offered = user.rows("Poltypceny1");
        // An assertion that ends the test, because the next lines index both rows.
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_EQ(offered[0].value(0), "1");
        EXPECT_EQ(offered[1].value(0), "5");
        user.click("djcena").press("TAB");
        EXPECT_EQ(user.text("Poltypceny1"), "1") << "the level of the price the item took";
        user.press("TAB");
        // The discount is entered before the level is chosen, so that the choice has something to
        // clear. Were the 10 % kept, the stored line would come to 261,36 and not 290,40.
        user.page("Ostatní").type("sleva", "10").press("TAB");
        user.page("Cena").pick("Poltypceny1", "5").press("TAB");
        EXPECT_EQ(user.text("djcena"), "80,00");
        user.page("Ostatní");
        EXPECT_EQ(user.text("sleva"), "0,00") << "a chosen level is sold without the discount";
        user.click("Ulož");

        // A price typed by hand is of no level.
        user.type("kod", "A1").press("TAB");
        // Leaving the price box leads on to the price type, which is why the focus is checked
        // there before its text.
        user.page("Cena").type("neuctmn", "1").press("TAB").type("djcena", "77").press("TAB");
        EXPECT_EQ(user.focus(), "poltypceny1");
        EXPECT_EQ(user.text("Poltypceny1"), "");
        user.click("Ulož");
        const DocumentNumber order = saveOrder();
        EXPECT_EQ(books.request(order, 0)[skpzhb::cena], *Decimal::parse("290.40"));
        EXPECT_EQ(books.request(order, 1)[skpzhb::djcena], 77_d);
    }
}

// The same steps without NEMENZEMI leave zeme empty once A2 is taken, since its card has no
// country; under the right the copied value survives the card.
TEST_F(OrderItemLayouts, UnderD2AndNemenzemiTheCopiedContractStaysOverTheCardsCountry) {
    firm.set("NEMENZEMI", true, {.module = "SK"});
    openItem("D2").type("kod", "A1").press("TAB").page("Cena");
    user.type("neuctmn", "1").type("zeme", "KS-1").press("TAB").click("Ulož");
    user.type("kod", "A2").press("TAB").page("Cena");
    EXPECT_EQ(user.text("zeme"), "KS-1");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Layout P1 shows the akod, skp and zeme of a stored line as texts of a debt. They are written
// straight into the line, so the window is tested on reading them, not on entering them.
TEST_F(OrderItemLayouts, TheDebtRowShowsItsFieldsAndANewOneWithoutCodeIsRefused) {
    const DocumentNumber order =
        books.write("OP", {Line{.kod = "A1", .mnoz = 1, .price = 100,
                                .fields = {{skpzhb::akod, "BANKA"}, {skpzhb::skp, "NOVAK"}, {skpzhb::zeme, "úvěr"}}}});
    firm.set("POLWDNO", "P1", {.module = "OP"});
    user.start([order] { openDocument(order); }).click("uloz").click("Edituj");
    EXPECT_EQ(user.title(), "Položka dokladu");
    EXPECT_EQ(user.text("akod"), "BANKA");
    EXPECT_EQ(user.text("skp"), "NOVAK");
    EXPECT_EQ(user.text("zeme"), "úvěr");
    // One piece at 100 with 21 % VAT.
    EXPECT_EQ(user.text("dcena"), "121,00");
    // The refusal leaves the item window open, so it takes another "Skončit" to get back to the
    // order.
    user.click("Skončit").click("Vlož").type("popis", "Půjčka").click("Ulož");
    user.sees("Vyplňte kód položky.").click("OK");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
