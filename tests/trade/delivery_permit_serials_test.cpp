#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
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

struct DeliveryPermitSerials : testing::Test {
    DeliveryPermitSerials() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("SN", {{skcisl::serno, true}});
        books.write("FP", {{"A1", 10, 50}, {"SN", 2, 50, "01", {"S1", "S2"}}});
        books.changeUnit("OP", {{syjedn::dlvyd, true}});
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    User user;
};

// An order of 4 A1 and of 2 SN, which always carries serial numbers, none of them given: permitted and
// delivered as a whole, A1 goes out; SN, whose numbers do not cover its 2, is left out with a message.
TEST_F(DeliveryPermitSerials, GoodsWhoseSerialNumbersFallShortAreLeftOut) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}, {"SN", 2, 200}});
    user.start([&] { openDocument(order); }).click("Akce").choose("Povolit k dodání");
    user.sees("Povolit všechny skladové položky").click("OK");
    user.sees("").click("OK");
    EXPECT_EQ(books.request(order, 0)[skpzhb::dodano], 4_d);
    EXPECT_EQ(books.request(order, 1)[skpzhb::dodano], 0_d);
}

} // namespace
} // namespace tavelorn
