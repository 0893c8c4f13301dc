// The consignments carried into the next firm by their routine's registered name, read where the year's
// story does not look: the fields of the consignment line, of the issue document and its lines, and an order
// whose receipt fails beside one that goes.

#include "consistency/consistency.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const DocumentNumber issueDocument("ID010000000_");

class ConsignmentCarryOverEdges : public testing::Test {
protected:
    ConsignmentCarryOverEdges() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        books.addItem("A1");
        books.addItem("B2");
        books.on({2026, 3, 2});
        Cursor checklist = firm.database().open(checklistTable);
        checklist.insert({Change::named("UZAKCE", "KOM01OV01"), Change::named("UZSTAV", "ANO")});
    }
    ~ConsignmentCarryOverEdges() override { Clock::set({}); }

    Database& next() const { return Database::at(nextFolder); }
    void makeNextFirm() const {
        GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001});
        registry().call("PRENESCISL", {Value(session().gfino)});
    }
    void carry() const {
        registry().call("PRENESKOMISI", {Value(checklistTable), Value("01"), Value("INTERN"), Value("395")});
    }
    std::vector<Record> issueLines() const {
        std::vector<Record> found;
        Cursor lines = Unit(next(), "ID", "01").open(skuchb::table, "cislouc");
        for (const Record& line : lines.startingWith(issueDocument))
            if (!line[skuchb::zruseno])
                found.push_back(line);
        return found;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/KOMISE2027");
};

// Four pieces at 100 received and not invoiced: the consignment line keeps the order line's number with KZ in
// it and points back at it, waits on no level; the issue document is an issue of the new year's first day,
// booked to the closing group and account, and its line names the consignment line, without VAT.
TEST_F(ConsignmentCarryOverEdges, TheConsignmentLineAndItsIssueCarryTheirKeysAndDay) {
    const DocumentNumber order = books.write("OV", {{"A1", 4, 100}});
    books.permit(order);
    books.deliver(order);
    const QString oldKey = books.lines(order).at(0)[skpzhb::cislopz];
    makeNextFirm();

    carry();

    const std::vector<Record> lines = Bookkeeper(next()).lines(order);
    ASSERT_EQ(lines.size(), 1u);
    const Record& line = lines[0];
    const QString key = line[skpzhb::cislopz];
    EXPECT_EQ(key, oldKey.left(12) + "KZ" + oldKey.mid(14, 6));
    EXPECT_EQ(line[skpzhb::aradek].trimmed(), oldKey.trimmed());
    EXPECT_EQ(line[skpzhb::mnoz], 4_d);
    EXPECT_EQ(QString("%1 %2 %3 %4")
                  .arg(line[skpzhb::mnobje].toString(), line[skpzhb::mnreze].toString(),
                       line[skpzhb::mnblok].toString(), line[skpzhb::mnozuc].toString()),
              "0 0 0 0");

    const Record header = Bookkeeper(next()).header(issueDocument);
    EXPECT_EQ(header[sypohb::vystdat], Date(2027, 1, 1));
    EXPECT_EQ(header[sypohb::phdat], Date(2027, 1, 1));
    EXPECT_FALSE(header[sypohb::ucstr]);
    EXPECT_FALSE(header[sypohb::skstr]);
    EXPECT_EQ(header[sypohb::prkod].trimmed() + " " + header[sypohb::kodp].trimmed() + " " +
                  header[sypohb::ucetno].trimmed(),
              "UZAV INTERN 395");

    const std::vector<Record> issues = issueLines();
    ASSERT_EQ(issues.size(), 1u);
    const Record& issue = issues[0];
    EXPECT_EQ(issue[skuchb::oprcislo].trimmed(), key.trimmed());
    EXPECT_EQ(issue[skuchb::cislopz].trimmed(), issueDocument.text() + key.mid(12, 8).trimmed());
    EXPECT_FALSE(issue[skuchb::skstr]);
    EXPECT_EQ(issue[skuchb::cena], 400_d);
    EXPECT_EQ(issue[skuchb::dcena], 400_d);
    EXPECT_EQ(issue[skuchb::cenadph], 0_d);
    EXPECT_EQ(issue[skuchb::dcenadph], 0_d);
    EXPECT_EQ(issue[skuchb::dphkod].trimmed(), "");
    EXPECT_EQ(issue[skuchb::datusk], Date(2027, 1, 1));
}

// The receipt of one order fails for the group of its item; the run goes on, and the next order's goods are
// received and issued all the same.
TEST_F(ConsignmentCarryOverEdges, AReceiptThatFailsLeavesTheNextOrderToGoOn) {
    const DocumentNumber failing = books.write("OV", {{"A1", 4, 100}});
    books.permit(failing);
    books.deliver(failing);
    const DocumentNumber going = books.write("OV", {{"B2", 2, 50}});
    books.permit(going);
    books.deliver(going);
    makeNextFirm();
    Cursor cards = Unit(next(), "SK", "01").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A1"));
    cards.update({{skcisl::kodz, "CIZI"}}); // a group that the next year's accounts do not know

    try {
        carry();
    } catch (const Error&) {
        // whether the step then says that it failed is the closing run's business; what it did is below
    }
    QStringList received;
    for (const DocumentNumber& order : {failing, going})
        for (const Record& line : Bookkeeper(next()).lines(order))
            received << line[skpzhb::kod].trimmed() + " " + line[skpzhb::dodano].toString();
    EXPECT_THAT(received, ElementsAre("A1 0", "B2 2"));
    QStringList issued;
    for (const Record& line : issueLines())
        issued << line[skuchb::kod].trimmed() + " " + line[skuchb::mnoz].toString();
    EXPECT_THAT(issued, ElementsAre("B2 2"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

} // namespace
} // namespace tavelorn
