// Taking an order over into another unit where it cannot be: held by another login, missing, or deleted
// while the unit is chosen.

#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "core/context/shared_tables.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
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

/// A stored order of ALFA in OP01 and a second unit of received orders, OP02.
struct OrderTakeOverRefused : testing::Test {
    OrderTakeOverRefused() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        Cursor units = firm.unit("OP").open(syjedn::table, "jednno");
        units.seek("OP", "01");
        Record copy = units.record();
        units.insert(copy.set(syjedn::jednno, "02").set(syjedn::nazev, "Objednávky e-shopu"));
        session().gsklokace = "01";
        order = books.write("OP", {{"A1", 4, 120}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

// An order that another login has open is not taken over: the user is told who holds it, no window is made
// and the lock stays the other's.
TEST_F(OrderTakeOverRefused, AnOrderThatAnotherUserHoldsIsNotTakenOver) {
    const Lock other = holdSessionSign("_JINY001");
    openTable(sylusk::table).insert({{sylusk::jmeno, "Novák"}, {sylusk::userident, "_JINY001"}});
    books.changeHeader(order, {{sypohb::ajmeno, "_JINY001"}});
    user.start([this] { PREBEROBJEDNAVKU(order.text(), ""); }).pick("seznam", "Objednávky e-shopu");
    user.click("Vybrat").sees("Novák").click("OK");
    EXPECT_TRUE(user.windows().empty()) << "no new document";
    EXPECT_EQ(books.header(order)[sypohb::ajmeno], "_JINY001");
}

// A number that names no order, or no module or unit, offers nothing and says nothing.
TEST_F(OrderTakeOverRefused, AMissingOrderOffersNothing) {
    for (const QString& number :
         {order.text().left(4) + "99999999", QString("XX0100000001"), QString("OP7700000001"), QString()}) {
        user.start([number] { PREBEROBJEDNAVKU(number, ""); });
        EXPECT_TRUE(user.windows().empty()) << number.toStdString();
    }
}

// The order deleted by another login while the unit is being chosen: no new document is made from it (the
// user is told that the document is not there).
TEST_F(OrderTakeOverRefused, AnOrderDeletedWhileTheUnitIsChosenIsNotTakenOver) {
    user.start([this] { PREBEROBJEDNAVKU(order.text(), ""); });
    {
        Cursor headers = openHeaders(books.unit("OP"));
        ASSERT_TRUE(headers.seek(order));
        headers.remove(WriteContext(books.unit("OP")));
    }
    user.pick("seznam", "Objednávky e-shopu").click("Vybrat").sees("neexistuje").click("OK");
    EXPECT_FALSE(user.windows().join(" ").contains("OP02")) << "no new document of OP02";
    for (const QString& window : user.windows())
        if (user.switchTo(window).closeWindow().isAsked("Změny nejsou uloženy"))
            user.sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
