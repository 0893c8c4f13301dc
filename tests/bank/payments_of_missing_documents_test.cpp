// The payment routines named from configuration, given a document that is not there or whose items another
// login cancelled meanwhile.

#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// A payment of a document that does not exist answers true and writes nothing; settling an order that does
// not exist, or whose text items were all cancelled meanwhile (nothing scores above zero), opens no payment
// and settles nothing.
TEST(PaymentsOfMissingDocuments, NothingIsWrittenOrOpened) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());
    books.addWork("W1");
    Line text{"W1", 1, 100};
    text.fields = {{skpzhb::typ, QString("NE")}, {skpzhb::popis, QString("Montáž")}};
    const DocumentNumber emptied = books.write("OP", {text});
    ASSERT_TRUE(books.cancel(emptied));
    const QStringList before = user.windows();
    const auto paymentsOf = [&](const QString& unit) {
        int count = 0;
        for (const Record& header : openHeaders(books.unit(unit)).all()) {
            (void)header;
            ++count;
        }
        return count;
    };
    const int orders = paymentsOf("BP"), advances = paymentsOf("ZP");

    Value answered;
    user.start([&] { answered = registry().call("UHRAD_PLATBU", {QString("FV0100000099"), QString()}); });
    EXPECT_TRUE(answered.logical());
    for (const QString& order : {QString("OP0100000099"), emptied.text()})
        user.start([&] { registry().call("POZOBJ", {order, QString("ZP01")}); });
    EXPECT_EQ(user.windows(), before);
    EXPECT_EQ(paymentsOf("BP"), orders);
    EXPECT_EQ(paymentsOf("ZP"), advances);
    EXPECT_TRUE(books.lines(emptied).empty()) << "its cancelled items stay cancelled";
}

} // namespace
} // namespace tavelorn
