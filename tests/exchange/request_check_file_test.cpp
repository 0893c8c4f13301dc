#include "core/context/session.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class RequestCheckFile : public testing::Test {
protected:
    RequestCheckFile() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
    }
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
};

// An order of 2,5 of A1 at location 01, none delivered: its line is the order's number, the item's number
// plus 10000 in eight digits (the item is not paired), and both quantities in thousandths, twelve wide.
TEST_F(RequestCheckFile, EachRequestItemIsALineOfFixedWidths) {
    const DocumentNumber order = books.write("OP", {{"A1", *Decimal::parse(std::string_view("2.5")), 100}});
    const QString key = books.lines(order).front()[skpzhb::cislopz];
    const QString item = QString::number(key.mid(12, 8).toInt() + 10000).rightJustified(8, '0');
    const QString file = firm.path() + "/ST01.YKP";
    EXPECT_TRUE(registry().call("EXPKONTPZ", {QString("01"), file}).logical());
    EXPECT_EQ(readBytes(file), (order.text() + item + "        2500" + "           0\r\n").toLatin1());

    EXPECT_TRUE(registry().call("EXPKONTPZ", {QString("02"), file}).logical());
    EXPECT_EQ(readBytes(file), "") << "nothing at location 02";
    user.verify();
}

// An order of 1 × A1 and a transfer of 2 × A1 from location 01 to 02, neither delivered. At location 01 the
// order's line carries its item's number plus 10000; the transfer's issuing line, which is paired with its
// twin at 02, carries its own item number as its key has it. The twin, at 02, is not written.
TEST_F(RequestCheckFile, APairedItemKeepsItsOwnNumber) {
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 2}});
    const QString orderKey = books.lines(order).front()[skpzhb::cislopz];
    const Record issue = books.lines(transfer).front();
    ASSERT_FALSE(issue[skpzhb::cislopr].trimmed().isEmpty());
    ASSERT_EQ(issue[skpzhb::lokace], "01");
    const QString file = firm.path() + "/ST01.YKP";
    EXPECT_TRUE(registry().call("EXPKONTPZ", {QString("01"), file}).logical());
    EXPECT_EQ(readBytes(file),
              (order.text() + QString::number(orderKey.mid(12, 8).toInt() + 10000).rightJustified(8, '0') +
               "        1000" + "           0\r\n" + transfer.text() + issue[skpzhb::cislopz].mid(12, 8) +
               "        2000" + "           0\r\n")
                  .toLatin1());
    user.verify();
}

// A file that cannot be made is told with its name, and a VAT report that is not there writes nothing.
TEST_F(RequestCheckFile, AFileThatCannotBeMadeAndAReportThatIsNotThereAreTold) {
    const QString file = firm.path() + "/NENI/ST01.YKP";
    user.expect("Nepodařilo se vytvořit soubor.");
    EXPECT_TRUE(registry().call("EXPKONTPZ", {QString("01"), file}).logical());
    user.verify();
    ASSERT_FALSE(user.messages().empty());
    EXPECT_TRUE(user.messages().back().text.contains("ST01.YKP"))
        << user.messages().back().text.toStdString();
    EXPECT_EQ(user.messages().back().title, "Chyba");
    EXPECT_FALSE(fileExists(file));

    user.expect("Doklad hlášení DPH nebyl nalezen.");
    registry().call("EXPHLDPH", {QString("UD0199999999")});
    user.verify();
}

/// A file of the other installation and the report that the check of it leaves, line by line.
struct RequestCheckReport : RequestCheckFile {
    QStringList checked(const QString& lines) {
        const QString file = firm.path() + "/ST01.YKP";
        writeBytes(file, lines.toLatin1());
        EXPECT_TRUE(registry().call("IMPKONTRPZ", {file}).logical());
        return readText(session().gpathf + "KONPZIMP.TXT").split("\r\n");
    }
};

// A request that is not here with 1 ordered, and the null document ID0100000000: the report, which begins
// with an empty line, its heading and 37 dashes, lists the first with the local numbers 0, each number nine
// digits in groups of three and three decimals, and passes over the second.
TEST_F(RequestCheckReport, ARequestNotHereIsListedAndTheNullDocumentPassedOver) {
    const QStringList report =
        checked(QString("OP0199999999") + "00010001" + "        1000" + "           0\r\n" + "ID0100000000" +
                "00010002" + "        1000" + "           0\r\n");
    ASSERT_EQ(report.size(), 4) << report.join(" | ").toStdString();
    EXPECT_EQ(report[0], "");
    EXPECT_TRUE(report[1].startsWith("Kontrola importů dat "));
    EXPECT_EQ(report[2], QString(37, '-'));
    EXPECT_EQ(report[3],
              "Doklad OP0199999999, ID 00010001, Množství má být 000 000 001,000 je 000 000 000,000, "
              "Dodáno má být 000 000 000,000 je 000 000 000,000");
    user.verify();
}

// The file names the local order item by its key, with 3 ordered and 1 delivered, where 2,5 are ordered and
// none permitted here: the report gives the local numbers.
TEST_F(RequestCheckReport, ALocalItemIsComparedWithItsOwnQuantities) {
    const DocumentNumber order = books.write("OP", {{"A1", *Decimal::parse(std::string_view("2.5")), 100}});
    Cursor items = books.unitOf(order).open(skpzhb::table, "cislopz");
    for ([[maybe_unused]] const Record& row : items.startingWith(order))
        items.update({{skpzhb::mnpovo, 0}});
    const QString key = books.lines(order).front()[skpzhb::cislopz];
    ASSERT_EQ(key.size(), 20);
    const QStringList report = checked(key + "        3000" + "        1000\r\n");
    ASSERT_EQ(report.size(), 4) << report.join(" | ").toStdString();
    EXPECT_EQ(report[3],
              "Doklad " + order.text() + ", ID " + key.mid(12, 8) +
                  ", Množství má být 000 000 003,000 je 000 000 002,500, Dodáno má být 000 000 001,000 "
                  "je 000 000 000,000");
}

} // namespace
} // namespace tavelorn
