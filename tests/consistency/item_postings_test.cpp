// The VAT and revenue lines of the ledger against what the items of each invoiced document call for.
#include "consistency/planted_rows.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

/// 4 A1 at 200 and 2 A2 at 300 sold from an order and invoiced: revenue 1400 on 604, VAT 21 % of it, 294, on
/// 343, both on the credit side.
class ItemPostings : public PlantedRows {
protected:
    ItemPostings() {
        books.write("FP", {{"A1", 10, 100}, {"A2", 10, 100}});
        const DocumentNumber order = books.write("OP", {{"A1", 4, 200}, {"A2", 2, 300}});
        books.permit(order);
        books.deliver(order);
        sale = books.invoice(order);
    }
    /// The live lines of the sale of cause B on an account: amount / base / who wrote it.
    std::vector<Record> lines(const QString& account) const {
        std::vector<Record> found;
        for (const Record& line : books.unit("SK").open(uckohb::table).all()) {
            if (line[uckohb::doklad] == sale && line[uckohb::pricina] == "B" &&
                line[uckohb::ucetno] == account && !line[uckohb::zruseno])
                found.push_back(line);
        }
        return found;
    }
    Cursor line(const QString& account) const { return row(uckohb::table, "doklad", {sale, "B", account}); }
    /// A line of the log with runs of blanks as one: the key without its blanks, then the sums.
    QString difference(const QString& key, const QString& sums) const {
        return sale.text() + " | " + sale.text() + key + " | " + sums;
    }
    static QStringList body(const TestResult& result) { return simpleLines(result.report).mid(3); }
    DocumentNumber sale;
};

TEST_F(ItemPostings, ALostVatLineIsAddedWithTheVatAndTheBaseOfBothItems) {
    const QString code = line("343").record()[uckohb::odkazc];
    ASSERT_FALSE(code.isEmpty());
    for (std::size_t i = lines("343").size(); i > 0; --i)
        line("343").remove(damage);
    const QString found =
        difference("B343 F" + code, "0,00!= 0,00 | 0,00!= 294,00 |( 0,00!= 0,00 | 0,00!= 1400,00 )");

    EXPECT_THAT(body(run(TESTUCUC)), ElementsAre(found));
    // The credit is added, then its base is found already written.
    EXPECT_THAT(body(run(TESTUCUC, {.repair = true})), ElementsAre(found + "@@@@"));
    const std::vector<Record> added = lines("343");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0][uckohb::castka], 294_d);
    EXPECT_EQ(added[0][uckohb::odkazn], 1400_d);
    EXPECT_EQ(added[0][uckohb::odkazc], code);
    EXPECT_FALSE(added[0][uckohb::ucstr]);
    EXPECT_TRUE(added[0][uckohb::saldo].isEmpty());
    EXPECT_EQ(added[0][uckohb::zadaval], "TESTUCUC");
    EXPECT_THAT(run(TESTUCUC).findings, IsEmpty());
}

TEST_F(ItemPostings, OnlyTheBaseIsRewrittenWhereOnlyItDiffersAndCurrencyAmountsAreNotCompared) {
    const QString code = line("343").record()[uckohb::odkazc];
    const Decimal currency = line("604").record()[uckohb::dcastka];
    plant(line("343"), {{uckohb::odkazn, 1}});
    plant(line("604"), {{uckohb::dcastka, currency + 1}});
    const QString found =
        difference("B343 F" + code, "0,00!= 0,00 | 294,00!= 294,00 |( 0,00!= 0,00 | 1,00!= 1400,00 )");

    EXPECT_THAT(body(run(TESTUCUC)), ElementsAre(found));
    plant(line("604"), {{uckohb::dcastka, currency}});
    EXPECT_THAT(body(run(TESTUCUC, {.repair = true})), ElementsAre(found + "@@"));
    const Record mended = line("343").record();
    EXPECT_EQ(mended[uckohb::odkazn], 1400_d);
    EXPECT_EQ(mended[uckohb::castka], 294_d);
    EXPECT_EQ(mended[uckohb::opravil], "TESTUCUC");
}

TEST_F(ItemPostings, TheLinesOfADocumentWithoutItemsAreDeleted) {
    endsBalanced = false;
    Cursor items = books.unit("SK").open(skuchb::table, "cislouc");
    while (items.seekKey({sale}))
        items.remove(damage);
    const QString revenue =
        difference("B604 F", "0,00!= 0,00 | 1400,00!= 0,00 |( 0,00!= 0,00 | 0,00!= 0,00 )");

    const QStringList reported = body(run(TESTUCUC));
    EXPECT_TRUE(reported.contains(revenue)) << reported.join('\n').toStdString();
    const QStringList repaired = body(run(TESTUCUC, {.repair = true}));
    EXPECT_EQ(repaired.size(), reported.size());
    EXPECT_TRUE(repaired.contains(revenue + "@@")) << repaired.join('\n').toStdString();
    EXPECT_THAT(lines("604"), IsEmpty());
    EXPECT_THAT(lines("343"), IsEmpty());
    // Deleted, not cancelled: nothing is left under the number in lower case.
    EXPECT_FALSE(books.unit("SK").open(uckohb::table, "doklad").seekKey({sale.text().toLower()}));
    EXPECT_THAT(run(TESTUCUC).findings, IsEmpty());
}

TEST_F(ItemPostings, ARevenueLineOfAProductionOrderIsComparedAtItsItemsMovementDate) {
    // A production order written on 2 March whose product is received on 6 March: its lines of cause J stand
    // at the movement date. One of them moved to the date of supply is reported at both dates; the repair
    // deletes it there and adds it again at its item's date.
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.write("FP", {{"M", 10, 6}});
    const DocumentNumber production = books.write(
        "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
    books.on(Date(2026, 3, 6)).permit(production, {{1, 10}});
    books.permit(production, {{0, 1}});
    ASSERT_THAT(run(TESTUCUC).findings, IsEmpty());

    Cursor moved = row(uckohb::table, "doklad", {production, "J"});
    const Record before = moved.record();
    ASSERT_EQ(before[uckohb::datum], Date(2026, 3, 6));
    plant(moved.clone(), {{uckohb::datum, Date(2026, 3, 2)}});
    const QString amount = before[uckohb::castka].toString(2).replace('.', ',');
    const QString key = production.text() + " | " + production.text() + "J" +
                        QString(before[uckohb::ucetno]).trimmed() + ' ' + (before[uckohb::ucstr] ? 'T' : 'F');
    const QString posted =
        before[uckohb::ucstr] ? amount + "!= 0,00 | 0,00!= 0,00" : "0,00!= 0,00 | " + amount + "!= 0,00";
    const QString computed =
        before[uckohb::ucstr] ? "0,00!= " + amount + " | 0,00!= 0,00" : "0,00!= 0,00 | 0,00!= " + amount;
    const auto told = [&](const QStringList& lines, const QString& sums, const QString& mark) {
        for (const QString& line : lines) {
            if (line.startsWith(key) && line.contains(" | " + sums + " |(") && line.endsWith(")" + mark))
                return true;
        }
        return false;
    };

    const QStringList reported = body(run(TESTUCUC));
    EXPECT_TRUE(told(reported, posted, "")) << reported.join('\n').toStdString();
    EXPECT_TRUE(told(reported, computed, "")) << reported.join('\n').toStdString();
    const QStringList repaired = body(run(TESTUCUC, {.repair = true}));
    EXPECT_TRUE(told(repaired, posted, "@@")) << repaired.join('\n').toStdString();
    EXPECT_TRUE(told(repaired, computed, "@@")) << repaired.join('\n').toStdString();

    Cursor now = row(uckohb::table, "doklad", {production, "J", before[uckohb::ucetno]});
    EXPECT_EQ(now[uckohb::datum], Date(2026, 3, 6));
    EXPECT_EQ(now[uckohb::castka], before[uckohb::castka]);
    EXPECT_THAT(run(TESTUCUC).findings, IsEmpty());
}

TEST_F(ItemPostings, AReversedWorkItemOnTheHeadersSideBooksItsVatOnTheOtherSideAndItsRevenueNegated) {
    // W sold for 1000 and 210 VAT: revenue and VAT both credited, the header on the debit side. The item then
    // stands on the header's side and its work item is reversed: its VAT goes to the other side, the credit,
    // where the VAT line holds it, and its revenue goes negated to its own side, the debit.
    endsBalanced = false;
    books.addWork("W");
    const DocumentNumber service = books.write("FV", {{"W", 1, 1000}});
    ASSERT_TRUE(books.header(service)[sypohb::ucstr]);
    Cursor item = books.unit("SK").open(skuchb::table, "cislouc");
    ASSERT_TRUE(item.seekKey({service}));
    ASSERT_FALSE(item[skuchb::ucstr]);
    const QString revenue = QString(item[skuchb::ucettrz]).trimmed();
    plant(item.clone(), {{skuchb::ucstr, true}});
    const QString credited = service.text() + " | " + service.text() + "B" + revenue +
                             " F | 0,00!= 0,00 | 1000,00!= 0,00 |( 0,00!= 0,00 | 0,00!= 0,00 )";
    const QString negated = service.text() + " | " + service.text() + "B" + revenue +
                            " T | 0,00!= -1000,00 | 0,00!= 0,00 |( 0,00!= 0,00 | 0,00!= 0,00 )";
    Cursor work = books.unit("SK").open(vkcisl::table, "kod");
    ASSERT_TRUE(work.seek("W"));
    plant(work.clone(), {{vkcisl::ucdobr, true}});
    EXPECT_THAT(body(run(TESTUCUC)), testing::UnorderedElementsAre(credited, negated));
}

} // namespace
} // namespace tavelorn
