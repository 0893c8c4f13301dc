/*
 * Runs the state action STITOV01 on a received order for device SN1 and answers its question as a
 * user would. OK opens a new order in a window; Zrušit adds the source's items to an open order of
 * the same device and delivery terms, or opens nothing when there is none. Each test calls run()
 * first, then answers through the user, and only then reads the result or the orders.
 */
#include "actions_test_set.h"
#include "documents/framework/edited_document.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "support/user.h"
#include "trade/module.h"

namespace tavelorn {
namespace {

struct CarrierOrder : testing::Test {
    CarrierOrder() {
        // The new order's dokldat is compared with this date, so both must change together.
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.addPartner("BETA");
        books.write("FP", {{"A1", 10, 60}, {"A2", 10, 30}});
        books.unit("SZ").open(szcisl::table).insert({{szcisl::vcislo, "SN1"}, {szcisl::prkod, "BETA"}});
        source = books.write("OP", {{"A1", 2, 100}, {.kod = "A2", .mnoz = 1, .price = 50, .lokace = "01"}},
                             {.fields = {{sypohb::vcislo, "SN1"}, {sypohb::fob, "EXW"}}});
    }

    /// It acts on any write, a step back unfinished too.
    void run() {
        // The lambda fills the member result only when the action returns, which is after the
        // question has been answered.
        user.start([&] { result = Step{source, false, -1}.run("STITOV01"); });
    }

    EditedDocument& openOrder(const QString& name) { return *documentOf(name); }

    // Declared before the bookkeeper, which is built from this firm's database; members are
    // initialised in declaration order.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber source;
    Value result;
    User user;
};

TEST_F(CarrierOrder, ANewOrderToTheCarrierGoesToTheCustomerWhereTheDeviceStands) {
    run();
    user.sees("Chcete vytvořit novou objednávku na přepravce?").click("OK");
    EXPECT_EQ(result, Value(true)) << "the state is written while the order waits for its save";
    const Record& header = openOrder("OV0100000000").header();
    EXPECT_EQ(header[sypohb::prkod], "BETA");
    EXPECT_EQ(header[sypohb::nazev], "BETA");
    EXPECT_EQ(header[sypohb::doklno], source.text());
    EXPECT_EQ(header[sypohb::dokldat], Date(2026, 3, 2));
    EXPECT_EQ(openOrder("OV0100000000").items().all().count(), 2) << "the order takes the document over";
}

TEST_F(CarrierOrder, AnOpenOrderOfTheSameDeviceAndTermsTakesTheItemsInOnce) {
    const Record first = books.lines(source).at(0);
    // The line's aradek holds the cislopz of the source's A1 line, which marks that line as
    // already taken over, so only A2 is added.
    const DocumentNumber order = books.write(
        "OV", {{.kod = "A1", .mnoz = 2, .price = 10, .fields = {{skpzhb::aradek, first[skpzhb::cislopz]}}}},
        {.fields = {{sypohb::vcislo, "SN1"}, {sypohb::fob, "EXW"}}});
    // Changed after the order was written, so "A1 DE" can only come from the action refreshing the
    // existing line; A2 has no country and ends in a blank.
    books.change(source, {0}, [](Record& row, int) { row.set(skpzhb::zeme, "DE"); });
    run();
    user.sees("Chcete vytvořit novou objednávku na přepravce?").click("Zrušit");
    user.click("Uložit");
    QStringList lines;
    for (const Record& line : books.lines(order))
        lines << line[skpzhb::kod] + " " + line[skpzhb::zeme];
    EXPECT_EQ(lines, QStringList({"A1 DE", "A2 "}));
}

TEST_F(CarrierOrder, OtherDeliveryTermsFindNoOpenOrder) {
    // Same device as the source but DAP instead of EXW, so the terms alone rule this order out.
    books.write("OV", {{"A1", 2, 10}}, {.fields = {{sypohb::vcislo, "SN1"}, {sypohb::fob, "DAP"}}});
    run();
    user.sees("Chcete vytvořit novou objednávku na přepravce?").click("Zrušit");
    EXPECT_TRUE(user.windows().isEmpty()) << "no order window opens";
}

} // namespace
} // namespace tavelorn
