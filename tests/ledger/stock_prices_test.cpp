#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "stock_repost.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Ten pieces of A1 bought for 100 each, whose price the buyer then corrects by hand on the invoice. The
/// layer has been drawn on, so the save only records the new price in the posted value, and the difference
/// waits on 111 until the stock is re-posted.
struct StockPrices : BooksTest {
    StockPrices() {
        books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
        purchase = books.write("FP", {{"A1", 10, 100}});
    }

    /// The accountant re-posts the stock unit and declines to read the log.
    void repost(const StockRunOptions& options = {}) {
        EXPECT_TRUE(repostStock(firm.database(), user, options));
    }
    /// The changes of values that the last run logged.
    QStringList changes() const {
        QStringList lines = readText(asFolder(firm.database().folder()) + "DOUCT.TXT").split("\r\n");
        return lines.filter(" má být ");
    }

    DocumentNumber purchase;
};

/// Once as the run normally goes, once in the value-only mode, which keeps the quantities that are left.
struct InEitherMode : StockPrices, testing::WithParamInterface<bool> {
    StockRunOptions mode() const { return {.indocrohb = GetParam()}; }
};

TEST_P(InEitherMode, ACorrectedPurchaseMovesEveryValueThatComesFromIt) {
    const DocumentNumber sale = books.write("FV", {{"A1", 3, 200}});
    books.credit(sale, {{0, 1}});
    books.transfer("01", "02", {{"A1", 2}});
    books.assemble({"A2", 1}, {{"A1", 2}});
    EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 300.00", "1 / 100.00"));

    // The invoice's price reaches at once the layer, what the sale drew, the piece credited back, and what
    // the transfer and the set received for what they drew.
    books.edit(purchase, 0, 10, 120);
    EXPECT_EQ(books.balance("111"), 0_d);
    EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 360.00", "1 / 120.00"));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("2 / 240.00"));
    EXPECT_THAT(books.layers("A2"), ElementsAre("1 / 240.00"));

    // Every piece is worth 120 now: the sale's three, the one credited back, the two on their way to 02 and
    // the two in the set A2. The re-posting finds nothing to change.
    repost(mode());
    EXPECT_THAT(changes(), IsEmpty()) << "the save priced as the re-posting does";
    EXPECT_THAT(books.layers("A1"), ElementsAre("3 / 360.00", "1 / 120.00"));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("2 / 240.00"));
    EXPECT_THAT(books.layers("A2"), ElementsAre("1 / 240.00"));
    EXPECT_EQ(books.balance("504"), 240_d);
    EXPECT_EQ(books.balance("111"), 0_d);
    EXPECT_EQ(books.balance("395"), 0_d);
}

/// The new price goes on down the line: into the set made of the goods, and from the set, taken apart again,
/// into its components by their planned prices.
TEST_F(StockPrices, ACorrectedPurchaseReachesTheComponentsOfADismantledSet) {
    books.addItem("A3");
    books.assemble({"A2", 1}, {{"A1", 4}});
    books.dismantle({"A2", 1}, {{"A1", 1, 100}, {"A3", 1, 300}});
    EXPECT_THAT(books.layers("A3"), ElementsAre("1 / 300.00"));

    books.edit(purchase, 0, 10, 120);
    EXPECT_THAT(books.layers("A1"), ElementsAre("6 / 720.00", "1 / 120.00"));
    EXPECT_THAT(books.layers("A3"), ElementsAre("1 / 360.00"));
    EXPECT_THAT(books.layers("A2"), IsEmpty());

    repost();
    EXPECT_THAT(changes(), IsEmpty()) << "the save priced as the re-posting does";
}

INSTANTIATE_TEST_SUITE_P(StockPrices, InEitherMode, testing::Bool());

TEST_F(StockPrices, PiecesComeBackAtTheAverageAndTheLastReturnTakesTheRest) {
    const DocumentNumber sale = books.write("FV", {{"A1", 3, 200}});
    for (int piece = 0; piece < 3; ++piece)
        books.credit(sale, {{0, 1}});
    books.edit(purchase, 0, 10, 100.005_d);
    repost();

    // The layer is worth 1,000.05 now, and the sale's three drew 300.02 of it: two come back at 100.01,
    // and the last at what is left.
    EXPECT_THAT(books.layers("A1"), ElementsAre("7 / 700.03", "1 / 100.01", "1 / 100.01", "1 / 100.00"));
    EXPECT_EQ(books.balance("504"), 0_d);
}

TEST_F(StockPrices, OnlyGoodsThatLeftComeBack) {
    const DocumentNumber order = books.write("OP", {{"A1", 3, 200}});
    books.permit(order, {{0, 2}});
    books.deliver(order);
    books.changeUnit("FV", {{syjedn::dlvyd, false}});
    const DocumentNumber invoice = books.invoice(order);
    books.credit(invoice, {{0, 1}});
    books.edit(purchase, 0, 10, 120);
    repost();

    // The invoice's third piece has not left the stock: the one credited is one of the two that did.
    EXPECT_THAT(books.layers("A1"), ElementsAre("8 / 960.00", "1 / 120.00"));
}

TEST_F(StockPrices, AnAssemblySharesWhatItsComponentsDrewByThePlannedValueOfItsProducts) {
    books.addItem("B1");
    books.addItem("B2");
    const auto product = [](const QString& kod, Decimal mnoz, Decimal price) {
        return Line{
            .kod = kod, .mnoz = mnoz, .price = price, .receipt = true, .fields = {{skpzhb::hlav, true}}};
    };
    books.write(
        "JM", {product("B1", 2, 50), product("B2", 1, 100), {"A1", 1}},
        {.partner = {}, .fields = {{sypohb::kodsest, "B1"}, {sypohb::kssest, 2}, {sypohb::zlokace, "01"}}});
    EXPECT_THAT(books.layers("B1"), ElementsAre("2 / 50.00"));
    EXPECT_THAT(books.layers("B2"), ElementsAre("1 / 50.00"));

    books.edit(purchase, 0, 10, 120);
    repost();
    EXPECT_THAT(books.layers("B1"), ElementsAre("2 / 60.00"));
    EXPECT_THAT(books.layers("B2"), ElementsAre("1 / 60.00"));
}

TEST_F(StockPrices, ATransferredNumberedPieceTakesTheValueOfItsOwnNumber) {
    books.addItem("S", {{skcisl::serno, true}, {skcisl::scprij, true}, {skcisl::scvyd, true}});
    const DocumentNumber numbered =
        books.write("FP", {{"S", 1, 100, "01", {"N1"}}, {"S", 1, 150, "01", {"N2"}}});
    books.transfer("01", "02", {{"S", 2, 0, "01", {"N1", "N2"}}});
    books.edit(numbered, 1, 1, 160);
    repost();
    EXPECT_THAT(books.layers("S", "02"), ElementsAre("1 / 100.00 #N1", "1 / 160.00 #N2"));
}

TEST_F(StockPrices, EachReceiptOfATransferTakesWhatWasOnItsWayWhenItCame) {
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.write("FP", {{"A1", 5, 200}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 12}});
    books.deliver(transfer, {{0, 9}});
    books.receive(transfer);
    books.deliver(transfer, {{0, 3}});
    books.receive(transfer);
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("9 / 900.00", "3 / 500.00"));

    // The first nine came from the layer at 100, the last three one of it and two at 200: averaged over the
    // whole line, the receipts would swap value at every run.
    books.edit(purchase, 0, 10, 110);
    repost();
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("9 / 990.00", "3 / 510.00"));
}

/// The note that moved a set's `kod`, and the number of that line on it.
std::pair<DocumentNumber, int> noteLineOf(Bookkeeper& books, const DocumentNumber& set, const QString& kod) {
    const std::vector<Record> requests = books.lines(set);
    const auto request =
        std::ranges::find_if(requests, [&](const Record& line) { return line[skpzhb::kod].trimmed() == kod; });
    Cursor deliveries = books.unit("SK").open(skzbhb::table, "cislopz");
    if (request == requests.end() || !deliveries.seek((*request)[skpzhb::cislopz]))
        return {};
    const DocumentNumber note{QString(deliveries[skzbhb::cislozb]).left(12)};
    const std::vector<Record> lines = books.lines(note);
    const auto line = std::ranges::find_if(
        lines, [&](const Record& row) { return row[skzbhb::cislozb] == deliveries[skzbhb::cislozb]; });
    return {note, int(line - lines.begin())};
}

// What a set issued, taken back by a correction of its note, comes back at the value at which it left, and
// what the set received keeps only what the issue still gives it; cancelling the correction gives that back.
// The receipt kept the value of goods that stood in stock again, and 395 held the difference until the
// re-posting took it away.
TEST_F(StockPrices, ASetsIssueCorrectedOnItsNoteTakesItsValueFromWhatTheSetReceived) {
    books.addItem("A3");
    books.addItem("S1");
    books.addItem("S2");
    const DocumentNumber assembly = books.assemble({"S1", 1}, {{"A1", 2}});
    books.assemble({"S2", 1}, {{"A1", 4}});
    const DocumentNumber dismantling = books.dismantle({"S2", 1}, {{"A3", 1, 300}});
    struct Case {
        const char* what;
        DocumentNumber set;
        QString issued, received;
        const char* value;
    };
    for (const Case& each : {Case{"an assembly's component", assembly, "A1", "S1", "200.00"},
                             Case{"a dismantled product", dismantling, "S2", "A3", "400.00"}}) {
        SCOPED_TRACE(each.what);
        ASSERT_THAT(books.layers(each.received), ElementsAre(QString("1 / ") + each.value));
        const auto [note, line] = noteLineOf(books, each.set, each.issued);
        ASSERT_FALSE(note.isEmpty());
        const Decimal issued = books.lines(note).at(line)[skzbhb::mnoz];
        const DocumentNumber correction = books.correct(note, {{line, issued}});
        ASSERT_FALSE(correction.isEmpty());
        EXPECT_THAT(books.layers(each.received), ElementsAre("1 / 0.00"));
        EXPECT_EQ(books.balance("395"), 0_d);
        repost();
        EXPECT_THAT(changes(), IsEmpty()) << "the save priced as the re-posting does";

        EXPECT_TRUE(books.cancel(correction));
        EXPECT_THAT(books.layers(each.received), ElementsAre(QString("1 / ") + each.value));
        EXPECT_EQ(books.balance("395"), 0_d);
        repost();
        EXPECT_THAT(changes(), IsEmpty()) << "the save priced as the re-posting does";
    }
}

TEST_F(StockPrices, GoodsTakenBackAgainstACancelledLineKeepTheirValue) {
    books.changeUnit("FV", {{syjedn::dlvyd, false}});
    const DocumentNumber sale = books.write("FV", {{"A1", 2, 200}});
    books.credit(sale, {{0, 1}});
    EXPECT_TRUE(books.cancel(sale, 0));
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00", "1 / 200.00"));
    repost();
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00", "1 / 200.00"));
}

} // namespace
} // namespace tavelorn
