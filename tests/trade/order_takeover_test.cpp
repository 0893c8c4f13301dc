/*
 * Drives the take-over of a received order into another unit of its module as a user does it,
 * through the windows, and then checks what the database holds. The fixture stores one source
 * order in OP01 and adds OP02 as the target. Each test opens the choice of units, from the order's
 * own menu or by calling PREBEROBJEDNAVKU, and either picks OP02 or leaves without choosing. The
 * source header's ajmeno is read along the way, because it is filled from the choice until the new
 * document's window is done with.
 */
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "trade/orders/order_takeover.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// A stored order of ALFA in OP01, with a state and a link, and a second unit of received orders, OP02.
struct OrderTakeOver : testing::Test {
    OrderTakeOver() {
        books.on(Date(2026, 3, 2));
        for (const QString code : {"A1", "A2"}) {
            books.addItem(code);
            books.addSalePrice(code, 100);
        }
        books.write("FP", {{"A1", 10, 50}, {"A2", 10, 50}});
        Cursor units = firm.unit("OP").open(syjedn::table, "jednno");
        units.seek("OP", "01");
        Record copy = units.record();
        // OP02 is a copy of OP01's row with only the number and name changed, so the two units
        // differ in nothing else that could steer the take-over.
        units.insert(copy.set(syjedn::jednno, "02").set(syjedn::nazev, "Objednávky e-shopu"));
        session().gsklokace = "01";
        order = books.write("OP", {{"A1", 4, 120}, {"A2", 2, 100}});
        Cursor headers = openHeaders(books.unit("OP"));
        headers.seek(order);
        // The state, the flag and the link go onto the stored header afterwards, so that their
        // absence from the new document shows they were dropped and not merely never set.
        headers.update(Record(headers.record())
                           .set(sypohb::stav, "PRIJATA")
                           .set(sypohb::konecst, true)
                           .set(sypohb::fdoklad, "SZ0100000001"));
    }

    // Walks the headers whose key begins with the series, such as OP02, and keeps the last one
    // met. With no match the Record stays as constructed, so the caller asserts a filled document
    // number before it reads on.
    Record newestOf(const QString& series) {
        Record last;
        for (const Record& header : openHeaders(books.unit("OP")).startingWith(Prefix{series}))
            last = header;
        return last;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(OrderTakeOver, TheOrderBecomesANewDocumentOfTheChosenUnitWithoutItsStateAndLink) {
    user.start([this] { openDocument(order); }).click("Akce").choose("Převzetí do jiné jednotky");
    EXPECT_EQ(user.title(), "Výběr objednávky");
    EXPECT_EQ(user.rows("seznam").size(), 2u) << "the units of the order's module";
    user.pick("seznam", "Objednávky e-shopu").click("Vybrat");
    EXPECT_NE(books.header(order)[sypohb::ajmeno], "") << "the source is held while the new one is written";

    // Another new document of that unit may not be started meanwhile.
    user.start([this] { PREBEROBJEDNAVKU(order.text(), ""); }).pick("seznam", "Objednávky e-shopu");
    user.click("Vybrat").sees("Akci nelze provést.").click("OK");

    user.switchTo("OP02").click("Uložit").sees("Doklad byl uložen").click("OK");
    const Record taken = newestOf("OP02");
    ASSERT_FALSE(taken[sypohb::doklad].isEmpty());
    EXPECT_EQ(taken[sypohb::prkod], "ALFA");
    EXPECT_EQ(taken[sypohb::stav], "");
    EXPECT_FALSE(taken[sypohb::konecst]);
    EXPECT_EQ(taken[sypohb::fdoklad], "");
    const DocumentNumber number = taken[sypohb::doklad];
    EXPECT_EQ(books.request(number, 0)[skpzhb::mnoz], 4_d);
    // Copying the source's price of 120 would give 4 × 120 × 1.21 = 580.80, so 484 can only come
    // from the sale price set in the fixture.
    EXPECT_EQ(books.request(number, 0)[skpzhb::cena], 484_d) << "priced anew: 4 at 100, with 21 % VAT";
    EXPECT_EQ(books.request(number, 1)[skpzhb::mnoz], 2_d);
    EXPECT_EQ(books.header(order)[sypohb::ajmeno], "") << "given up with the new document's window";
}

TEST_F(OrderTakeOver, TheUserKeepsTheUnitHeWorkedIn) {
    session().setCurrentUnit("OP", "01");
    user.start([this] { PREBEROBJEDNAVKU(order.text(), ""); })
        .pick("seznam", "Objednávky e-shopu")
        .click("Vybrat");
    EXPECT_TRUE(user.windows().join(" ").contains("OP02")) << "the new document of OP02 is open";
    // The new window belongs to OP02 and is still open here, yet the session must go on naming 01.
    EXPECT_EQ(session().currentUnit("OP"), "01");
    user.switchTo("OP02").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderTakeOver, AFilterOffersTheUnitsThatItAdmitsAndNothingChosenMakesNothing) {
    user.start([this] { PREBEROBJEDNAVKU(order.text(), "modul = 'F'"); });
    for (const QStringList& row : user.rows("seznam"))
        EXPECT_EQ(row.value(0).trimmed().left(1), "F");
    user.click("Skončit");
    EXPECT_EQ(books.header(order)[sypohb::ajmeno], "") << "nothing was locked";
    EXPECT_TRUE(user.windows().empty()) << "no new document";
}

} // namespace
} // namespace tavelorn
