// Goods that the closed year received against its orders and has not been invoiced for, carried into the next
// firm as the closing window runs the step: the order there has a consignment line, received at once, and the
// same goods are issued again by the consignment issue document, since the stock comes with the opening
// stock.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "maintenance/closing/checklist.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/user.h"
#include "ui/menus/menus.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const DocumentNumber issueDocument("ID010000000_");

class ConsignmentCarryOver : public testing::Test {
protected:
    ConsignmentCarryOver() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        books.addItem("A1");
        books.addItem("B2");
        books.addLocation("02");
        books.on({2026, 3, 2});
    }
    ~ConsignmentCarryOver() override { Clock::set({}); }

    Database& next() const { return Database::at(nextFolder); }
    void tick(const QStringList& rows) const {
        Cursor checklist = firm.database().open(checklistTable);
        for (const QString& row : rows)
            checklist.insert({Change::named("UZAKCE", row), Change::named("UZSTAV", "ANO")});
    }
    void makeNextFirm() const {
        GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001});
        registry().call("PRENESCISL", {Value(session().gfino)});
    }
    void carry() const {
        registry().call("PRENESKOMISI", {Value(checklistTable), Value("01"), Value("INTERN"), Value("395")});
    }

    /// The next firm's lines of the order: "A1 01 KZ 10 delivered 10 / 1000.00".
    QStringList orderLines(const DocumentNumber& order) const {
        QStringList found;
        for (const Record& line : Bookkeeper(next()).lines(order))
            found << QString("%1 %2 %3 %4 delivered %5 / %6")
                         .arg(line[skpzhb::kod].trimmed(), line[skpzhb::lokace],
                              line[skpzhb::cislopz].mid(12, 2), line[skpzhb::mnoz].toString(),
                              line[skpzhb::dodano].toString(), line[skpzhb::cena].toString(2));
        return found;
    }
    /// The live lines of the consignment issue document: "A1 01 -10 / 1000.00".
    QStringList issueLines() const {
        QStringList found;
        Cursor lines = Unit(next(), "ID", "01").open(skuchb::table, "cislouc");
        for (const Record& line : lines.startingWith(issueDocument))
            if (!line[skuchb::zruseno])
                found << QString("%1 %2 %3%4 / %5")
                             .arg(line[skuchb::kod].trimmed(), line[skuchb::lokace],
                                  line[skuchb::skstr] ? "" : "-", line[skuchb::mnoz].toString(),
                                  line[skuchb::cena].toString(2));
        return found;
    }
    /// The live delivery rows of the next firm by note: "DL receipt A1 01 10".
    QStringList deliveries() const {
        QStringList found;
        for (const Record& row : Unit(next(), "DL", "01").open(skzbhb::table, "cislozb").all())
            if (!row[skzbhb::zruseno])
                found << QString("%1 %2 %3 %4")
                             .arg(row[skzbhb::skstr] ? "receipt" : "issue", row[skzbhb::kod].trimmed(),
                                  row[skzbhb::lokace], row[skzbhb::mnoz].toString());
        return found;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/KOMISE2027");
};

TEST_F(ConsignmentCarryOver, ReceivesWhatIsNotInvoicedOnTheOrderAndIssuesItAgain) {
    // A1: 4 and 6 received at 01 at 100 and not invoiced, 3 of them sold since, and 2 received at 02; B2: 5
    // received and invoiced, which never counts.
    const DocumentNumber order = books.write("OV", {{"A1", 10, 100}, {"B2", 5, 50}, {"A1", 2, 100, "02"}});
    books.permit(order);
    books.deliver(order, {{0, 4}});
    books.deliver(order, {{0, 6}, {1, 5}});
    books.deliver(order, {{2, 2}});
    books.invoice(order, {{1, 5}});
    books.write("FV", {{"A1", 3, 200}});
    const DocumentNumber invoiced = books.write("OV", {{"B2", 1, 50}});
    books.permit(invoiced);
    books.deliver(invoiced);
    books.invoice(invoiced);
    for (const DocumentNumber& document : {order, invoiced})
        Unit(firm.database(), "OV", "01")
            .open(sydesc::table)
            .insert({{sydesc::doklad, document}, {sydesc::typ, "A1"}, {sydesc::popis, "Dodávka na sklad"}});
    makeNextFirm();

    carry();
    EXPECT_THAT(issueLines(), IsEmpty()) << "without the unit's row of the checklist";

    tick({"KOM01OV01", "SKL0101", "SKL0102"});
    carry();

    // Prices with VAT on the order, without it on the issue: 10 × 100 × 1.21 and 2 × 100 × 1.21.
    EXPECT_THAT(orderLines(order),
                ElementsAre("A1 01 KZ 10 delivered 10 / 1210.00", "A1 02 KZ 2 delivered 2 / 242.00"));
    EXPECT_THAT(issueLines(), ElementsAre("A1 01 -10 / 1000.00", "A1 02 -2 / 200.00"));
    EXPECT_THAT(column(Unit(next(), "OV", "01").open(sydesc::table), "DOKLAD"), ElementsAre(order.text()))
        << "the texts of the order carried, and none of one that is not";
    // A receipt note and an issue note for each location.
    EXPECT_THAT(deliveries(),
                ElementsAre("receipt A1 01 10", "receipt A1 02 2", "issue A1 01 10", "issue A1 02 2"));
    Bookkeeper nextBooks(next());
    EXPECT_EQ(nextBooks.stock("A1"), 0_d) << "what was received is issued again";
    EXPECT_EQ(nextBooks.balance("111"), 0_d)
        << "the receipts and the issues cancel out on the receipts' account";
    EXPECT_EQ(nextBooks.balance("132"), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    // The opening stock brings the 7 and 2 pieces that are left; the order waits for its invoice of 12.
    registry().call("PRENESSKLAD", {Value(checklistTable), Value("01"), Value("INTERN"), Value("395")});
    EXPECT_EQ(nextBooks.stock("A1"), 7_d);
    EXPECT_EQ(nextBooks.stock("A1", "02"), 2_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    const QStringList delivered = deliveries();
    carry();
    EXPECT_EQ(deliveries(), delivered) << "a second run receives nothing more";
    EXPECT_THAT(issueLines(), ElementsAre("A1 01 -10 / 1000.00", "A1 02 -2 / 200.00"));
}

TEST_F(ConsignmentCarryOver, RunAgainReceivesWhatTheClosedYearReceivedSince) {
    const DocumentNumber order = books.write("OV", {{"A1", 12, 100}});
    books.permit(order);
    books.deliver(order, {{0, 10}});
    tick({"KOM01OV01"});
    makeNextFirm();
    carry();
    ASSERT_THAT(orderLines(order), ElementsAre("A1 01 KZ 10 delivered 10 / 1210.00"));

    books.on({2026, 12, 28}).deliver(order, {{0, 2}});
    carry();

    EXPECT_THAT(orderLines(order), ElementsAre("A1 01 KZ 12 delivered 12 / 1452.00"));
    EXPECT_THAT(issueLines(), ElementsAre("A1 01 -12 / 1200.00")) << "the line of 10 goes with its issue";
    EXPECT_THAT(deliveries(), ElementsAre("receipt A1 01 10", "receipt A1 01 2", "issue A1 01 12"));
    EXPECT_EQ(Bookkeeper(next()).stock("A1"), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(ConsignmentCarryOver, LogsTheReceiptsThatFailAndBreaksTheStep) {
    const DocumentNumber order = books.write("OV", {{"A1", 4, 100}});
    books.permit(order);
    books.deliver(order);
    tick({"KOM01OV01"});
    makeNextFirm();
    Cursor cards = Unit(next(), "SK", "01").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A1"));
    cards.update({{skcisl::kodz, "CIZI"}}); // a group that the next year's accounts do not know

    EXPECT_THROW(carry(), Error);

    const QString logged = readText(nextFolder + "SYCHYB.TXT");
    EXPECT_TRUE(logged.contains("V průběhu ukládání došlo k následujícím chybám:")) << logged;
    EXPECT_TRUE(logged.contains("Nepodařilo se přijmout komisi 01 A1")) << logged;
    EXPECT_THAT(orderLines(order), ElementsAre("A1 01 KZ 4 delivered 0 / 484.00"))
        << "the line waits for its goods";
    EXPECT_THAT(issueLines(), IsEmpty()) << "what was not received is not issued";
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(ConsignmentCarryOver, IsRunWithTheOpenOrdersFromTheClosingWindow) {
    const DocumentNumber order = books.write("OV", {{"A1", 4, 100}});
    books.permit(order);
    books.deliver(order);
    Cursor users = openTable(sylusk::table);
    users.locate([me = userRow()](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, "V"}}); // the administrator holds the firm alone
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Údržba", "Uzávěrka období…");
    user.type("uzadr", nextFolder).press("TAB").check("udat").check("uobj");
    EXPECT_FALSE(user.text("kodp").isEmpty()) << "the firm's own group is offered";
    user.pick("ucetrozv", "701");
    ClosingChecklist(firm.database()).setState("KOM01OV01", "ANO"); // as its filter marks it

    user.click("akce");
    if (!registry().hasRoutine("PRENESSERVIS")) // the service carry-over of the same group
        user.sees("PRENESSERVIS").click("OK");
    else
        user.sees("Uzávěrka je dokončena").sees("nevyřízené objednávky").click("OK");

    EXPECT_THAT(orderLines(order), ElementsAre("A1 01 KZ 4 delivered 4 / 484.00"));
    EXPECT_THAT(issueLines(), ElementsAre("A1 01 -4 / 400.00"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
    user.click("konec");
}

} // namespace
} // namespace tavelorn
