#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

namespace tavelorn {
namespace {

/// An order of ALFA for four of A1, which the store holds ten of.
struct DeliveryPermit : testing::Test {
    DeliveryPermit() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 50}});
        order = books.write("OP", {{"A1", 4, 200}});
    }

    std::string levels() {
        const Record line = books.request(order);
        return (line[skpzhb::mnpovo].toString() + " " + line[skpzhb::dodano].toString()).toStdString();
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(DeliveryPermit, TheOrdersActionPermitsAndDeliversItsGoodsOnlyWhenTheUserAgrees) {
    user.start([this] { openDocument(order); }).click("Akce").choose("Povolit k dodání");
    user.sees("Povolit všechny skladové položky dokladu k dodání?").click("Zrušit");
    EXPECT_EQ(levels(), "0 0");

    books.changeUnit("OP", {{syjedn::dlvyd, true}});
    user.click("Akce").choose("Povolit k dodání").sees("Povolit všechny skladové položky").click("OK");
    EXPECT_EQ(levels(), "0 4") << "permitted and, where the user may deliver, delivered at once";
}

// Goods permitted earlier, while the unit did not deliver, are delivered by the action once it may, although
// their permitted level stands as it was: the action lets the save deliver the whole of the stock items.
TEST_F(DeliveryPermit, GoodsPermittedBeforeAreDeliveredWhenTheUnitMay) {
    const DocumentNumber permitted =
        books.write("OP", {{.kod = "A1", .mnoz = 3, .price = 200, .fields = {{skpzhb::mnpovo, 3}}}});
    const auto levelsOf = [&] {
        const Record line = books.request(permitted);
        return (line[skpzhb::mnpovo].toString() + " " + line[skpzhb::dodano].toString()).toStdString();
    };
    ASSERT_EQ(levelsOf(), "3 0");
    books.changeUnit("OP", {{syjedn::dlvyd, true}});
    user.start([&] { openDocument(permitted); }).click("Akce").choose("Povolit k dodání");
    user.sees("Povolit všechny skladové položky").click("OK");
    EXPECT_EQ(levelsOf(), "0 3");
}

} // namespace
} // namespace tavelorn
