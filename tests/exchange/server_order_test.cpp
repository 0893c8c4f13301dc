// The exchange server stores an order that a client raised: an issue whose ordered quantity rose loses its
// deliveries, each logged, before the order's items are written back.

#include "core/writes/write_context.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "exchange/transport/message_rows.h"
#include "exchange/transport/message_text.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// Each test starts from the same stock: ten pieces of A1 received, then an order for two,
// permitted and delivered. A test builds the order's message with raised(), has it processed
// through answerTo(), and compares what deliveries() finds afterwards. No socket is involved.
class ServerOrder : public Test {
protected:
    ServerOrder() {
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 200}});
        order = books.write("OP", {{"A1", 2, 500}});
        books.permit(order);
        note = books.deliver(order);
    }

    /// The order as a client sends it, its item with the ordered quantity raised.
    QString raised(Decimal by) const {
        // Only the message carries the new quantity. The stored item keeps the old one, so there
        // is a rise to be found: raised(1) sends 3 against a stored 2, and raised(0) sends an item
        // marked as changed whose quantity is the same.
        Record item = books.request(order);
        item.set(skpzhb::mnobje, item[skpzhb::mnobje] + by).set(skpzhb::zmena, true);
        return messageDeclaration + "\r\n<DOKLAD=\"" + order.text() + "\" >\r\n" +
               rowElement("DOKLDATA", books.header(order)) + "\r\n<DESC />\r\n" + rowElement("XALI", item) +
               "\r\n</DOKLAD>";
    }

    QString answerTo(const QString& message) {
        const QString file = "OABC1234.XML";
        registry().call("ZPRAC_XML_SOUBOR", {message, file, 1});
        return readText(file);
    }

    std::vector<Record> deliveries() {
        std::vector<Record> rows;
        const QString key = books.request(order)[skpzhb::cislopz];
        // Keys are compared in upper case so that a row whose key was put in lower case still
        // counts. Cancelled deliveries are therefore returned along with live ones, in the order
        // of cislozb.
        for (const Record& row : books.unit("SK").open(skzbhb::table, "cislozb").all())
            if (row[skzbhb::cislopz].toUpper() == key.toUpper())
                rows.push_back(row);
        return rows;
    }

    // The firm must be declared before the books, which are built on its database and must be
    // destroyed first.
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    Bookkeeper books{firm.database()};
    DocumentNumber order, note;
};

TEST_F(ServerOrder, AnIssueWhoseOrderedQuantityRoseLosesItsDeliveries) {
    ASSERT_FALSE(note.isEmpty());
    ASSERT_THAT(deliveries(), SizeIs(1));
    const std::string answer = answerTo(raised(1)).toStdString();
    EXPECT_THAT(answer, HasSubstr("<DOKLADID=\"" + order.text().toStdString() + "\"/>"));
    const std::vector<Record> after = deliveries();
    ASSERT_THAT(after, SizeIs(Ge(1u)));
    EXPECT_TRUE(after.front()[skzbhb::zruseno]) << "the delivery is cancelled, its key in lower case";
    EXPECT_EQ(after.front()[skzbhb::cislozb], after.front()[skzbhb::cislozb].toLower());
    // The closing quote is left out of the expected text, so padding after the key does not
    // matter.
    EXPECT_THAT(answer, HasSubstr("CISLOZB=\"" + after.front()[skzbhb::cislozb].trimmed().toStdString()))
        << "the answer carries the cancelled delivery, for a client that asks for no changes";
    EXPECT_THAT(readText(asFolder(startFolder()) + "RUSENI.TXT").toStdString(),
                HasSubstr("COM_SERVER rusi polozku " + books.request(order)[skpzhb::cislopz].toStdString()));
    Cursor states = books.unit("SK").open(skstlo::table, "kod");
    ASSERT_TRUE(states.seek("01", "A1"));
    // Ten came in and the order took two, so a cancellation that did not return the goods would
    // leave 8 here.
    EXPECT_EQ(states[skstlo::stav], 10_d) << "the goods are back in stock";
}

TEST_F(ServerOrder, AnOrderWhoseQuantitiesStayKeepsItsDeliveries) {
    // The item still arrives marked as changed, which shows that the mark alone cancels nothing.
    answerTo(raised(0));
    const std::vector<Record> after = deliveries();
    ASSERT_THAT(after, SizeIs(1));
    EXPECT_FALSE(after.front()[skzbhb::zruseno]);
    EXPECT_FALSE(fileExists(asFolder(startFolder()) + "RUSENI.TXT"));
}

TEST_F(ServerOrder, TheInstallationsHookMayChangeAReceivedItemAndOneThatFailsChangesNothing) {
    bool fails = false;
    registry().routine("overxmlxali", [&fails](std::span<Value> arguments) {
        // The member is set before the throw, so "Jinak" in the stored item would betray a change
        // kept from a failed hook. The flag is captured by reference, so the routine may run only
        // while this test's body does.
        arguments[0].object()->setMember("POPIS", Value(QString(fails ? "Jinak" : "Upraveno")));
        if (fails)
            throw Error("chyba v úpravě");
        return Value(true);
    });
    EXPECT_THAT(answerTo(raised(0)).toStdString(), HasSubstr("<DOKLADID="));
    EXPECT_EQ(books.request(order)[skpzhb::popis].trimmed(), "Upraveno");

    fails = true;
    // This message is built from the item stored by the first one, so it already carries
    // "Upraveno", and that text must survive the failure.
    EXPECT_THAT(answerTo(raised(0)).toStdString(), HasSubstr("<DOKLADID="));
    EXPECT_EQ(books.request(order)[skpzhb::popis].trimmed(), "Upraveno");
}

} // namespace
} // namespace tavelorn
