// A stored order permitted for delivery whole from its actions, and delivered where the user may.

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Ten pieces of A1 in stock and a received order of four, in a unit whose issues make delivery notes.
class DeliveryPermit : public testing::Test {
protected:
    DeliveryPermit() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 60}});
        books->changeUnit("OP", {{syjedn::dlvyd, true}});
        order = books->write("OP", {{"A1", 4, 100}});
        session().gsklokace = "01";
    }

    void permit(const QString& answer) {
        user.start([this] { openDocument(order); });
        user.click("Akce").choose("Povolit k dodání").sees("Povolit všechny skladové položky").click(answer);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    DocumentNumber order;
};

TEST_F(DeliveryPermit, TheWholeOrderIsPermittedAndDeliveredAtOnce) {
    permit("Zrušit");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 0_d) << "refused, nothing changes";
    user.closeWindow();

    permit("OK");
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 4_d);
    EXPECT_EQ(books->stock("A1"), 6_d) << "its delivery note took the goods";
}

TEST_F(DeliveryPermit, WhereTheUserMayNotDeliverNothingIsPermitted) {
    shell.set("DLVYD", false, {"SK"});
    permit("OK");
    const Record item = books->request(order);
    EXPECT_EQ(item[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(item[skpzhb::dodano], 0_d);
    EXPECT_EQ(books->stock("A1"), 10_d);
}

TEST_F(DeliveryPermit, GoodsWithoutTheirSerialNumbersStayAsTheyWere) {
    ASSERT_TRUE(session().firm().comment().contains("SCROHB")) << "numbers kept with the stock layers";
    Cursor cards = books->unit("SK").open(skcisl::table, "kod");
    cards.seek("A1");
    cards.update({{skcisl::serno, true}});
    user.start([this] { openDocument(order); });
    user.click("Akce").choose("Povolit k dodání").sees("Povolit všechny skladové položky").click("OK");
    user.sees(messageText("POLOZKY", 73)).click("OK");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(books->stock("A1"), 10_d);
}

} // namespace
} // namespace tavelorn
