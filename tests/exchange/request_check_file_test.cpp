#include "core/context/session.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "handles/skpzhb.h"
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

} // namespace
} // namespace tavelorn
