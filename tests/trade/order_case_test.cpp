// The received order of a unit whose layout is the seller's case: the window of the service case over the
// order's items, written by a user from the register of orders, saved and opened again.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/optypy.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "output/module.h"
#include "rules/module.h"
#include "service/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 in stock, and the order unit laid out as a seller's case with a term of 14 days, whose second
/// type is the one preselected.
struct OrderCase : testing::Test {
    OrderCase() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
        books.changeUnit("OP", {{syjedn::wdno, 4}, {syjedn::dobavyr, 14}});
        Cursor types = books.unit("OP").open(optypy::table, "typ");
        EXPECT_TRUE(types.seek(QString("BEZNA")));
        types.update({{optypy::druh, 0}});
        EXPECT_TRUE(types.seek(QString("SMLUVNI")));
        types.update({{optypy::druh, 1}});
    }

    DocumentNumber newest() {
        Cursor headers = openHeaders(books.unit("OP"));
        return headers.seekLast(Prefix{QString("OP01")}) ? DocumentNumber(headers[sypohb::doklad])
                                                         : DocumentNumber();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerService,
                   registerTrade, registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

// The seller's case is a layout of received orders only: an issued order's unit of the same layout has no
// window of its own and keeps the issued order's, with its supplier's page.
TEST_F(OrderCase, AnIssuedOrdersUnitOfTheCasesLayoutKeepsTheIssuedOrdersWindow) {
    books.changeUnit("OV", {{syjedn::wdno, 4}});
    user.start([] { GENMODUL("OV"); }).click("Nový doklad");
    user.page("Dodavatel").type("prkod", "ALFA").press("TAB");
    EXPECT_EQ(user.text("prkod").trimmed(), "ALFA");
    user.page("Příjemce").page("Platba");
    EXPECT_THROW(user.page("Popis případu"), UserFailure) << "the case's page is the received order's";
}

TEST_F(OrderCase, ANewOrderIsWrittenAsACaseSavedAndOpenedAgain) {
    books.changeUnit("OP", {{syjedn::editvyrno, true}});
    user.start([] { GENMODUL("OP"); }).click("Nový doklad");
    for (const QString page : {"Popis případu", "Zákazník", "Provoz", "Platba"})
        user.page(page);
    EXPECT_EQ(user.text("fdoklad"), "SMLUVNI") << "the type whose druh is 1, not the first";
    EXPECT_EQ(user.text("stav"), "PRIJATA") << "the first state of order 1, by its code";
    EXPECT_EQ(user.text("phdat"), "16.03.2026") << "issued on 2 March, and the unit's 14 days";

    user.page("Popis případu").type("popispripadu", "Kávovar do kanceláře");
    user.click("Vlož").sees("Nejprve zadejte kód výrobku.").click("OK");
    firm.set("POVOLKOD", true, {"OP"});
    user.click("Vlož").sees("Není vyplněn partner").click("OK");
    user.page("Zákazník").type("prkod", "ALFA").press("TAB");
    user.click("Převzít");
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu")) << "the dialog at once, not the order's pop-up";
    user.closeWindow();
    user.click("Vlož");
    EXPECT_EQ(user.title(), "Detail položky objednávky přijaté") << "the order's item window";
    user.type("kod", "A1").page("Cena").type("neuctmn", "2").press("TAB").click("Ulož").click("Skončit");
    user.picture(inRunFolder("op_layout4.png"));
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    if (user.title() == "Správce tisku")
        user.click("Skončit");

    const DocumentNumber order = newest();
    ASSERT_FALSE(order.isEmpty());
    const Record header = books.header(order);
    EXPECT_EQ(header[sypohb::fdoklad], "SMLUVNI");
    EXPECT_EQ(header[sypohb::stav], "PRIJATA");
    EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 16));
    EXPECT_EQ(header[sypohb::devcastka], 242_d) << "two at 100 and their VAT";
    const QString serial = order.padded().mid(2, 10);
    EXPECT_EQ(header[sypohb::vsymbol], serial);
    EXPECT_EQ(header[sypohb::projekt], serial) << "the unit makes the projects of its orders";
    EXPECT_TRUE(books.unit("OP").open(ucproj::table, "projekt").seek(serial));

    user.start([order] { openDocument(order); });
    EXPECT_EQ(user.page("Popis případu").text("popispripadu"), "Kávovar do kanceláře");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
    EXPECT_TRUE(user.isVisible("uloz")) << "the first state lets the order change";
    user.click("Změna Stavu");
    ASSERT_EQ(user.title(), "Změna stavu dokladu " + order.text());
    user.pick("nstav", "POTVRZENA").click("Změna stavu");
    EXPECT_EQ(user.text("stav"), "POTVRZENA");
    user.closeWindow();
    firm.set("SZAKCE", true, {"OP"});
    user.start([order] { openDocument(order); });
    EXPECT_THAT(user.click("Akce").menu(), testing::Contains("Změna stavu"))
        << "the service case's pop-up under SZAKCE";
    user.press("ESCAPE").closeWindow();

    // In a state that holds the document the stored order is only viewed.
    Cursor headers = openHeaders(books.unit("OP"));
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::stav, "VYRIZUJE"}});
    user.start([order] { openDocument(order); });
    EXPECT_FALSE(user.isVisible("uloz")) << "no editing in a state that holds the order";
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
