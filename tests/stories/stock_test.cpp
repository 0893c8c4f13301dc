/*
 * Moves goods with serial numbers, transfers between locations and assemblies through the
 * fixture's `books` and checks that value travels with the goods. Each test first buys its stock
 * with FP, then writes documents and compares layers, given as "quantity / value", states and
 * account balances. Flags of a unit or location are changed before the documents that depend on
 * them, and `user.expect` names a message before the step that brings it up.
 */
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

using Stock = BooksTest;

TEST_F(Stock, SerialNumbersKeepTheirOwnValueWhereverTheyGo) {
    books.addItem("S", {{skcisl::serno, true}, {skcisl::scprij, true}, {skcisl::scvyd, true}});
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    books.write("FP", {{"S", 2, 100, "01", {"N1", "N2"}}, {"S", 2, 150, "01", {"N3", "N4"}}});

    // N3 is worth 150 although N1 and N2 came in earlier at 100, so 504 shows that the value
    // follows the number and not the order of receipt.
    const DocumentNumber sale = books.write("FV", {{"S", 1, 300, "01", {"N3"}}});
    EXPECT_EQ(books.balance("504"), 150_d);
    books.transfer("01", "02", {{"S", 1, 0, "01", {"N4"}}});
    EXPECT_THAT(books.layers("S", "02"), ElementsAre("1 / 150.00 #N4"));

    const DocumentNumber order = books.write("OP", {{"S", 1, 300}});
    // N4 was moved to 02 above, so a delivery that names it is refused and the order stays open
    // for N2.
    user.expect("N4");
    books.deliver(order, {{0, 1, {"N4"}}});
    EXPECT_FALSE(books.lastSave().ok());
    books.deliver(order, {{0, 1, {"N2"}}});

    books.credit(sale, {{0, 1, {"N3"}}});
    EXPECT_THAT(books.layers("S"), ElementsAre("1 / 100.00 #N1", "1 / 150.00 #N3"));
}

TEST_F(Stock, ATransferMovesGoodsAtTheirValueAndFollowsItsLine) {
    books.write("FP", {{"A1", 4, 100}, {"A1", 6, 130}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 5}});
    EXPECT_EQ(books.lastSave().deliveryNotes.size(), 2u);
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("5 / 530.00"));

    // Raising the line from 5 to 8 moves just the difference, 3 × 130 = 390, as a layer of its own
    // beside the first part.
    EXPECT_TRUE(books.edit(transfer, 0, 8));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("5 / 530.00", "3 / 390.00"));
    EXPECT_THAT(books.layers("A1"), ElementsAre("2 / 260.00"));
    EXPECT_EQ(books.balance("395"), 0_d);
}

// By hand: a line of 6 from 01 to 02, then lowered to 4; its twin stands the other way round.
TEST_F(Stock, ATransferLinesTwinStandsAtTheOtherLocationOnTheOtherSideAndFollowsItsQuantity) {
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 6}});
    const Record line = books.request(transfer);
    // Seeks the row again on each call, so the check after the edit reads the stored quantity and
    // not the earlier one in `pair`.
    const auto twin = [&] {
        Cursor requests = books.unitOf(transfer).open(skpzhb::table, "cislopz");
        EXPECT_TRUE(requests.seek(line[skpzhb::cislopr]));
        return requests.record();
    };
    EXPECT_EQ(line[skpzhb::lokace] + "/" + line[skpzhb::prno], "01/02");
    Record pair = twin();
    EXPECT_EQ(pair[skpzhb::lokace] + "/" + pair[skpzhb::prno], "02/01");
    EXPECT_TRUE(pair[skpzhb::skstr] && pair[skpzhb::ucstr]) << "a receipt on both sides";
    EXPECT_EQ(pair[skpzhb::cislopr], line[skpzhb::cislopz]);
    EXPECT_EQ(pair[skpzhb::mnoz], 6_d);

    books.edit(transfer, 0, 4);
    EXPECT_EQ(twin()[skpzhb::mnoz], 4_d);
    EXPECT_EQ(books.state("A1", "02")[skstlo::povprij], 4_d);
}

TEST_F(Stock, ATransferIsCancelledWholeOrNotAtAll) {
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 5}});
    const DocumentNumber sale = books.write("PP", {{"A1", 1, 200, "02"}});
    books.options.DEL_DODACI_LIST = true;

    // One piece has been sold from 02, so the transfer can't come back whole. The 5 in 01 show
    // that its issue was not undone alone, which would have made 10.
    user.expect("Nepodařilo se zrušit 01 A1");
    EXPECT_FALSE(books.cancel(transfer));
    EXPECT_EQ(books.stock("A1"), 5_d);

    EXPECT_TRUE(books.cancel(sale));
    EXPECT_TRUE(books.cancel(transfer));
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00"));
    EXPECT_EQ(books.state("A1", "02")[skstlo::povprij], 0_d);
}

TEST_F(Stock, ATransferDeliveredByHandIsReceivedByHandOrAtOnce) {
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.addLocation("03", {{skjelo::dlprij, true}});
    books.write("FP", {{"A1", 10, 100}});

    const DocumentNumber slow = books.transfer("01", "02", {{"A1", 6}});
    books.edit(slow, 0, 4);
    EXPECT_EQ(books.state("A1", "02")[skstlo::povprij], 4_d);
    // Three of the four pieces leave 01 at 100 each, and 395 holds their 300 until `receive`
    // brings them into 02.
    books.deliver(slow, {{0, 3}});
    EXPECT_EQ(books.balance("395"), 300_d);
    books.receive(slow);
    EXPECT_EQ(books.stock("A1", "02"), 3_d);

    // Location 03 has dlprij set although the unit has it off, so the two delivered pieces arrive
    // without a `receive`.
    const DocumentNumber quick = books.transfer("01", "03", {{"A1", 5}});
    EXPECT_EQ(books.stock("A1", "03"), 0_d);
    books.deliver(quick, {{0, 2}});
    books.edit(quick, 0, 5); // nothing is on its way now, so nothing more may arrive
    EXPECT_THAT(books.layers("A1", "03"), ElementsAre("2 / 200.00"));
}

TEST_F(Stock, AnAssemblyIsWorthItsComponentsAndWaitsForAllOfThem) {
    books.addItem("SET");
    books.write("FP", {{"A1", 10, 100}, {"A2", 3, 50}});
    // Component quantities are for the whole assembly, not for one set: 4 × 100 + 2 × 50 = 500 for
    // two sets.
    books.assemble({"SET", 2}, {{"A1", 4}, {"A2", 2}});
    EXPECT_THAT(books.layers("SET"), ElementsAre("2 / 500.00"));

    user.expect("Nepodařilo se dodat 01 A2");
    // One A2 is left where two are needed, so no SET comes in yet. Once another is bought, the
    // delivery consumes 4 × 100 + 50 + 70 = 520.
    const DocumentNumber lacking = books.assemble({"SET", 2}, {{"A1", 4}, {"A2", 2}});
    EXPECT_EQ(books.stock("SET"), 2_d);
    books.write("FP", {{"A2", 1, 70}});
    books.deliver(lacking);
    EXPECT_THAT(books.layers("SET"), ElementsAre("2 / 500.00", "2 / 520.00"));

    // One set is worth 250, split in the ratio of the given prices, 2 × 80 to 1 × 40: A1 takes 200
    // and A2 50.
    books.dismantle({"SET", 1}, {{"A1", 2, 80}, {"A2", 1, 40}});
    EXPECT_THAT(books.layers("A2"), ElementsAre("1 / 50.00"));
    EXPECT_EQ(books.balance("395"), 0_d);
}

} // namespace
} // namespace tavelorn
