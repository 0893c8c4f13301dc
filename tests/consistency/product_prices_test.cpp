// The price of a production order's product against the prices of the components it was made from.
#include "consistency/module.h"
#include "consistency/planted_rows.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

/// 2 P made of 10 M and 5 N bought at 6 a piece: the components come to 60 and 30, the product to 90.
class ProductPrices : public PlantedRows {
protected:
    ProductPrices() {
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("N", {{skcisl::kodz, "MATER"}});
        books.addItem("P", {{skcisl::kodz, "VYROBK"}});
        books.write("FP", {{"M", 10, 6}, {"N", 5, 6}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"N", 5}});
        books.permit(order, {{1, 10}, {2, 5}});
        books.permit(order, {{0, 2}});
    }
    Cursor item(const QString& kod) const { return row(skuchb::table, "kod", {"SK", "01", kod}); }
    static QStringList body(const TestResult& result) { return simpleLines(result.report).mid(2); }
    DocumentNumber order;
};

TEST_F(ProductPrices, AProductPricedApartFromItsComponentsIsReportedAndOnlyItsPricesAreSet) {
    ASSERT_EQ(item("P").record()[skuchb::cena], 90_d);
    const Record made = item("P").record(), component = item("M").record();
    plant(item("P"), {{skuchb::cena, 100}, {skuchb::dcena, 100}});
    const QString line = order.text() + " | " + n12("90,00") + "!=" + n12("100,00");

    const TestResult report = run(TESTVYRO);
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].text, line);
    EXPECT_EQ(item("P").record()[skuchb::cena], 100_d);

    EXPECT_THAT(body(run(TESTVYRO, {.repair = true})), ElementsAre(line.simplified() + "@"));
    const Record mended = item("P").record();
    EXPECT_EQ(mended[skuchb::cena], 90_d);
    EXPECT_EQ(mended[skuchb::dcena], 90_d);
    EXPECT_EQ(mended[skuchb::cenadph], made[skuchb::cenadph]);
    EXPECT_EQ(mended[skuchb::mnoz], made[skuchb::mnoz]);
    EXPECT_EQ(item("M").record()[skuchb::cena], component[skuchb::cena]);
    EXPECT_THAT(run(TESTVYRO).findings, IsEmpty());
}

TEST_F(ProductPrices, AnOrderWithoutItsProductRowGivesNoLine) {
    endsBalanced = false;
    plant(item("M"), {{skuchb::cena, 1}});
    item("P").remove(damage);
    EXPECT_THAT(run(TESTVYRO, {.repair = true}).findings, IsEmpty());
    EXPECT_EQ(item("M").record()[skuchb::cena], 1_d);
}

TEST_F(ProductPrices, AnotherModulesDocumentIsNeverRead) {
    // An order of OP with a head item whose row is priced 100 and no component: read, it would be told.
    endsBalanced = false;
    const DocumentNumber other("OP0120269999");
    const QString itemKey = other.text() + "00000001";
    Cursor header = row(sypohb::table, "doklad", {order});
    header.insert(Record(header.record()).set(sypohb::doklad, other), damage);
    Cursor head = row(skpzhb::table, "cislopz", {books.lines(order).at(0)[skpzhb::cislopz]});
    ASSERT_TRUE(head[skpzhb::hlav]);
    head.insert(Record(head.record()).set(skpzhb::cislopz, itemKey), damage);
    Cursor product = item("P");
    product.insert(Record(product.record())
                       .set(Changes{{skuchb::cislouc, itemKey},
                                    {skuchb::cislopz, itemKey},
                                    {skuchb::cena, 100},
                                    {skuchb::dcena, 100}}),
                   damage);

    EXPECT_THAT(run(TESTVYRO, {.repair = true}).findings, IsEmpty());
    Cursor planted = books.unit("SK").open(skuchb::table, "cislouc");
    ASSERT_TRUE(planted.seekKey({itemKey}));
    EXPECT_EQ(planted[skuchb::cena], 100_d);
}

TEST_F(ProductPrices, TheLogGrowsInTheCurrentFolderUnderItsOwnHeader) {
    registerConsistency(registry());
    plant(item("P"), {{skuchb::cena, 100}, {skuchb::dcena, 100}});
    EXPECT_EQ(registry().call("TESTVYRO", {"DATA\\"}), Value(true));
    EXPECT_FALSE(fileExists("DATA\\TESTVYRO.TXT"));
    ASSERT_TRUE(fileExists("TESTVYRO.TXT"));
    const QStringList log = readText("TESTVYRO.TXT").split("\r\n");
    EXPECT_THAT(log, ElementsAre("", "Test výrobků ze dne 16.03.2026 09:30:00", QString(47, '-'),
                                 order.text() + " | " + n12("90,00") + "!=" + n12("100,00")));
    EXPECT_EQ(item("P").record()[skuchb::cena], 100_d);
    plant(item("P"), {{skuchb::cena, 90}, {skuchb::dcena, 90}});
}

// By hand: a second product row of 40, on a second head item of the order that follows the first in item
// order, and the first product row at 70: the product is priced 70 + 40 = 110 against the components' 90.
// The repair sets the first product row alone, to what makes the rows' sum the components' 90: 90 - 40 = 50;
// the second keeps its 40, and the next run finds the order sound. (Written whole into the first, the 90
// would price the product at 130 and the order would be told on every run.)
TEST_F(ProductPrices, TwoProductRowsAreAddedUpAndTheRepairSetsOnlyTheFirst) {
    endsBalanced = false;
    const QString firstKey = books.lines(order).at(0)[skpzhb::cislopz], secondKey = order.itemKey(9);
    Cursor head = row(skpzhb::table, "cislopz", {firstKey});
    ASSERT_TRUE(head[skpzhb::hlav]);
    head.insert(Record(head.record()).set(skpzhb::cislopz, secondKey), damage);
    Cursor product = row(skuchb::table, "cislopz", {firstKey});
    ASSERT_EQ(product[skuchb::cena], 90_d);
    product.insert(Record(product.record())
                       .set(Changes{{skuchb::cislouc, secondKey},
                                    {skuchb::cislopz, secondKey},
                                    {skuchb::cena, 40},
                                    {skuchb::dcena, 40}}),
                   damage);
    plant(row(skuchb::table, "cislopz", {firstKey}), {{skuchb::cena, 70}, {skuchb::dcena, 70}});
    const QString told = (order.text() + " | " + n12("90,00") + "!=" + n12("110,00")).simplified();

    EXPECT_THAT(body(run(TESTVYRO)), ElementsAre(told));
    EXPECT_THAT(body(run(TESTVYRO, {.repair = true})), ElementsAre(told + "@"));
    const Record first = row(skuchb::table, "cislopz", {firstKey}).record();
    EXPECT_EQ(first[skuchb::cena], 50_d);
    EXPECT_EQ(first[skuchb::dcena], 50_d);
    const Record second = row(skuchb::table, "cislopz", {secondKey}).record();
    EXPECT_EQ(second[skuchb::cena], 40_d);
    EXPECT_EQ(second[skuchb::dcena], 40_d);
    EXPECT_THAT(run(TESTVYRO).findings, IsEmpty());
}
} // namespace
} // namespace tavelorn
