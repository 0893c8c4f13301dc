// The register of orders acting on the order that it shows: one deleted meanwhile by another user, the
// caption of its linked rows, and the export that only a unit with an export function offers.

#include "core/access/edit_lock.h"
#include "order_register_fixture.h"

namespace tavelorn {
namespace {

struct OrderRegisterRows : OrderRegisterFixture {};

TEST_F(OrderRegisterRows, AnOrderThatAnotherUserDeletedIsNeitherReservedNorInvoiced) {
    for (const char* button : {"Rezervace", "Fakturace"}) {
        SCOPED_TRACE(button);
        const DocumentNumber shown = books.write("OP", {{"A1", 2, 200}});
        user.start([] { GENMODUL("OP"); });
        const QString registerTitle = user.title();
        Cursor headers = openHeaders(books.unit("OP"));
        for (bool more = headers.top(); more; more = headers.top())
            headers.remove();

        user.pickRow("doklady", 0).click(button).sees(messageText("SYMODS", 7)).click("OK");
        EXPECT_EQ(user.title(), registerTitle) << "no reservation or invoice window is opened";
        EXPECT_FALSE(Window::named("FV0100000000"));
        EXPECT_FALSE(Window::named("reze" + shown.padded()));
        Cursor again = openHeaders(books.unit("OP"));
        EXPECT_FALSE(again.top()) << "nothing is written back for the deleted orders";
        user.closeWindow();
    }
}

TEST_F(OrderRegisterRows, TheLinkedRowsAreCaptionedWithTheSelectedOrder) {
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0);
    user.sees("Odkazy dokladu " + order.text());
    user.closeWindow();
}

TEST_F(OrderRegisterRows, FakturaceNeedsTheRightToWriteTheSeriesAndNoBlock) {
    struct Case {
        bool insertsInvoices, blocked, enabled;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(QString("INS %1 BLKFAKTUR %2").arg(c.insertsInvoices).arg(c.blocked).toStdString());
        firm.set("INS", c.insertsInvoices, {.module = "FV"});
        firm.set("BLKFAKTUR", c.blocked, {.module = "OP"});
        user.start([] { GENMODUL("OP"); });
        EXPECT_EQ(user.isEnabled("fakturace"), c.enabled);
        EXPECT_TRUE(user.isEnabled("rezervace"));
        user.closeWindow();
    }
}

// Another live login edits the order: "Fakturace" is refused by its lock, no invoice is opened and the lock
// stays theirs.
TEST_F(OrderRegisterRows, AnOrderThatAnotherLoginEditsIsNotInvoiced) {
    firm.set("INS", true, {.module = "FV"});
    Lock working = holdSessionSign("_JINY");
    books.changeHeader(order, {{sypohb::ajmeno, QString("_JINY")}});
    user.start([] { GENMODUL("OP"); });
    const QString registerTitle = user.title();
    user.pickRow("doklady", 0).click("Fakturace").sees(messageText("SYSTEM", 6)).click("OK");
    EXPECT_EQ(user.title(), registerTitle);
    EXPECT_FALSE(Window::named("FV0100000000"));
    EXPECT_EQ(books.header(order)[sypohb::ajmeno].trimmed(), "_JINY");
    user.closeWindow();
}

// "Platby" lists the lines on the order's account and its number: the advance of 200 paid on it, and none
// once the order's account is another.
TEST_F(OrderRegisterRows, ThePaymentsAreThoseOnTheOrdersCurrentAccount) {
    books.pay(order, {.amount = 200});
    const QString account = books.header(order)[sypohb::ucetno];
    ASSERT_FALSE(account.trimmed().isEmpty());
    for (const auto& [ucetno, rows] : {std::pair{account, 1u}, std::pair{QString("325"), 0u}}) {
        SCOPED_TRACE(ucetno.toStdString());
        books.changeHeader(order, {{sypohb::ucetno, ucetno}});
        user.start([] { GENMODUL("OP"); }).pickRow("doklady", 0).page("Platby");
        EXPECT_EQ(user.rows("platby").size(), rows);
        user.closeWindow();
    }
}

TEST(OrderRegisterExport, IsOfferedOnlyWhereTheUnitNamesItsFunction) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("OP", {{"A1", 1, 100}});
    for (const char* function : {"EXPOBJ", ""}) {
        SCOPED_TRACE(function);
        books.changeUnit("OP", {{syjedn::import, function}});
        user.start([] { GENMODUL("OP"); });
        EXPECT_EQ(user.isVisible("Export"), *function != 0);
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
