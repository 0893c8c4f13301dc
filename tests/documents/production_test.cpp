#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class Production : public BooksTest {
protected:
    Production() {
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("P", {{skcisl::kodz, "VYROBK"}});
        books.addWork("W");
        purchase = books.write("FP", {{"M", 6, 20}, {"M", 14, 27.5_d}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"W", 1, 50}});
    }

    /// "<quantity> for <amount>", or "none".
    std::string voucher(int line) {
        Cursor vouchers = books.unit("VY").open(skuchb::table, "cislopz");
        if (!vouchers.seek(books.lines(order).at(line)[skpzhb::cislopz]))
            return "none";
        return (vouchers[skuchb::mnoz].toString() + " for " + vouchers[skuchb::cena].toString())
            .toStdString();
    }

    /// Once delivered, the material's voucher costs what it drew, as the product does: the work in progress
    /// is settled and the test of products finds nothing.
    void expectCostsToAgree() {
        EXPECT_EQ(books.balance("121"), 0_d);
        EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
    }

    static constexpr int product = 0, material = 1, work = 2;
    DocumentNumber purchase, order;
};

TEST_F(Production, MaterialIsEstimatedUntilItIsDeliveredAndThenCostsWhatItDrew) {
    EXPECT_EQ(voucher(material), "none");
    books.permit(order, {{material, 6}});
    EXPECT_EQ(voucher(material), "6 for 120");
    EXPECT_EQ(books.request(order, material)[skpzhb::mnoz], 10_d);

    books.permit(order, {{material, 4}});
    EXPECT_EQ(voucher(material), "10 for 230") << "6 × 20 and 4 × 27.50, as drawn";
    EXPECT_EQ(books.balance("501"), 230_d);
}

// Without notes at once, the material waits at its estimate, 10 × 20, for a note of its own, which draws
// 6 × 20 + 4 × 27.50 = 230 and costs it so; the product then takes those 230 and the work's 50.
TEST_F(Production, MaterialDeliveredByANoteOfItsOwnCostsWhatItDrew) {
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.permit(order, {{material, 10}, {work, 1}});
    EXPECT_EQ(voucher(material), "10 for 200");
    books.deliver(order, {{material, 10}});
    EXPECT_EQ(books.request(order, material)[skpzhb::dodano], 10_d);
    EXPECT_EQ(voucher(material), "10 for 230");
    EXPECT_EQ(books.balance("121"), 280_d) << "the material and the work are in production";
    EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
    books.permit(order, {{product, 2}});
    EXPECT_EQ(voucher(product), "2 for 280");
    books.deliver(order, {{product, 2}});
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 280.00"));
    expectCostsToAgree();
}

// Once all 20 are sold, no layer holds stock: the estimate takes the first receipt at all, 120 / 6 = 20, and
// an item never received is estimated at nothing.
TEST_F(Production, MaterialWithNoStockLeftIsEstimatedAtItsFirstReceiptAndWithoutAnyAtNothing) {
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.deliver(books.write("FV", {{"M", 20, 50}}));
    ASSERT_EQ(books.stock("M"), 0_d);
    books.permit(order, {{material, 10}});
    EXPECT_EQ(voucher(material), "10 for 200");

    books.addItem("N", {{skcisl::kodz, "MATER"}});
    books.add(order, {{"N", 3}});
    books.permit(order, {{3, 3}});
    EXPECT_EQ(voucher(3), "3 for 0");
}

// Of ten permitted, eight are delivered and draw 6 × 20 + 2 × 27.50 = 175, 21.875 a piece: the voucher of all
// ten stands at that unit price, rounded to 21.88, 218.80 in all, until the rest is delivered.
TEST_F(Production, MaterialDeliveredInPartCostsAllItsQuantityAtTheUnitPriceDrawnSoFar) {
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.permit(order, {{material, 10}});
    books.deliver(order, {{material, 8}});
    ASSERT_EQ(books.request(order, material)[skpzhb::mnpovo], 2_d);
    EXPECT_EQ(voucher(material), "10 for 218.8");
    books.deliver(order, {{material, 2}});
    EXPECT_EQ(voucher(material), "10 for 230");
}

TEST_F(Production, TheProductCostsMaterialLessReturnsAndWork) {
    books.permit(order, {{material, 10}, {work, 1}});
    const QString issue = books.lines(order)[material][skpzhb::cislopz];
    books.add(order, {{.kod = "M", .mnoz = 7, .receipt = true, .fields = {{skpzhb::aradek, issue}}}});
    books.permit(order, {{3, 7}});
    EXPECT_EQ(voucher(3), "7 for 147.5");
    EXPECT_THAT(books.layers("M"), ElementsAre("10 / 275.00", "7 / 147.50"));

    books.edit(order, work, 1, 60);
    books.permit(order, {{product, 1}});
    books.permit(order, {{product, 1}});
    EXPECT_EQ(voucher(product), "2 for 142.5");
    EXPECT_THAT(books.layers("P"), ElementsAre("1 / 71.25", "1 / 71.25"));
    expectCostsToAgree();
}

TEST_F(Production, InOneSaveTheProductIsCostedLast) {
    books.permit(order);
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 280.00"));
    expectCostsToAgree();
}

TEST_F(Production, ARepairedPriceReachesTheLayersOfTheProduct) {
    books.permit(order);
    books.edit(order, work, 1, 60);
    runConsistencyTest(ConsistencyTest::TESTVYRO, firm.database(), {.repair = true});
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 290.00"));
    EXPECT_EQ(books.balance("121"), 0_d);
    EXPECT_EQ(books.balance("123"), 290_d);
}

// The work is cancelled after the product has come in at 230 + 50 = 280. The product then costs its
// material alone, 230, and so do its layers.
TEST_F(Production, WorkCancelledAfterTheReceiptLeavesTheCostOfTheProduct) {
    books.permit(order);
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 280.00"));
    EXPECT_TRUE(books.cancel(order, work));
    EXPECT_EQ(voucher(product), "2 for 230");
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 230.00"));
    expectCostsToAgree();
}

TEST_F(Production, ACancelledItemTakesItsVoucherWithIt) {
    books.permit(order, {{work, 1}});
    EXPECT_TRUE(books.cancel(order, work));
    EXPECT_EQ(books.balance("121"), 0_d);
}

TEST_F(Production, ACarryOverPostsItsVouchersOnOneAccount) {
    books.addWork("BEZ", {{skcisl::kodz, "NENI"}});
    books.options.Uz_Vyr_Ucet = "701";
    const DocumentNumber carried = books.write("VY", {{"BEZ", 1, 50}});
    EXPECT_TRUE(books.permit(carried));
    EXPECT_EQ(books.balance("701"), -50_d);
}

TEST_F(Production, AVoucherIsNotTakenForTheRequestWithTheSameNumber) {
    const int serial = books.lines(order)[material][skpzhb::cislopz].right(8).toInt();
    books.changeUnit("SK", {{syjedn::lastuc, serial - 1}});
    books.permit(order, {{material, 6}});
    EXPECT_EQ(books.request(order, material)[skpzhb::mnoz], 10_d);
    EXPECT_EQ(books.request(order, material)[skpzhb::mnobje], 4_d);
}

TEST_F(Production, WorkThatIsTakenBackLosesItsVoucher) {
    books.permit(order, {{work, 1}});
    EXPECT_EQ(books.balance("121"), 50_d);
    books.change(order, {work}, [](Record& row, int) {
        row.set({{skpzhb::dodano, 0}, {skpzhb::mnobje, 1}});
    });
    EXPECT_EQ(voucher(work), "none");
    EXPECT_EQ(books.balance("121"), 0_d);
    const Record request = books.request(order, work);
    EXPECT_EQ(request[skpzhb::mnpovo] + request[skpzhb::dodano], 0_d);
}

// The material has come out on two notes, of 6 × 20 and of 4 (at 27.50). Cancelling the order with its
// notes takes back both, and the material goes back into stock whole; with only the first note taken back,
// the item could not be cancelled and kept 4 issued under a voucher of 10 at an estimate.
TEST_F(Production, CancellingTheOrderTakesBackEveryNoteOfAnIssue) {
    books.permit(order, {{material, 6}, {work, 1}});
    books.permit(order, {{material, 4}});
    books.options.DEL_DODACI_LIST = true;
    EXPECT_TRUE(books.cancel(order));
    EXPECT_THAT(books.lines(order), testing::IsEmpty());
    EXPECT_THAT(books.layers("M"), ElementsAre("6 / 120.00", "14 / 385.00"));
    expectCostsToAgree();
}

// Once the product is in, its order gives it back before its material: an order whose product is still in
// stock is cancelled whole; one whose product has been sold from keeps the product and its material, and
// only the work goes, which the product then no longer costs.
TEST_F(Production, CancellingAFinishedOrderTakesBackTheProductFirst) {
    for (const bool sold : {false, true}) {
        SCOPED_TRACE(sold ? "sold" : "in stock");
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"W", 1, 50}});
        books.permit(order, {{material, 6}, {work, 1}});
        books.permit(order, {{material, 4}});
        books.permit(order, {{product, 2}});
        const Decimal value = books.balance("123");
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        if (sold)
            books.write("FV", {{"P", 1, 500}});

        books.options.DEL_DODACI_LIST = true;
        if (sold)
            user.expect("nelze zrušit");
        EXPECT_EQ(books.cancel(order), !sold);
        QStringList left;
        for (const Record& line : books.lines(order))
            left << line[skpzhb::kod];
        EXPECT_EQ(left, sold ? QStringList({"P", "M"}) : QStringList());
        if (sold) {
            EXPECT_EQ(voucher(product), "2 for " + (value - 50).toString().toStdString());
        }
        expectCostsToAgree();
    }
}

// With the product in, what its material's notes issued has gone into it. Taking any of it back through
// the notes is refused, so that the material and the product keep agreeing; with it taken back, the
// material's voucher stood at an estimate for what the product no longer held.
TEST_F(Production, TheNoteOfMaterialInAReceivedProductStays) {
    books.permit(order, {{material, 6}, {work, 1}});
    books.permit(order, {{material, 4}});
    books.permit(order, {{product, 2}});
    Cursor deliveries = books.unit("SK").open(skzbhb::table, "cislopz");
    ASSERT_TRUE(deliveries.seek(books.lines(order)[material][skpzhb::cislopz]));
    const DocumentNumber note{QString(deliveries[skzbhb::cislozb]).left(12)};

    const std::vector<std::pair<const char*, std::function<void()>>> takings{
        {"cancelling its line", [&] { books.cancel(note, 0); }},
        {"lowering its quantity", [&] { books.edit(note, 0, 2); }},
        {"correcting it",
         [&] {
             books.correct(note, {{0, 2}});
         }},
    };
    for (const auto& [taking, act] : takings) {
        SCOPED_TRACE(taking);
        user.expect("výrobek, do kterého zboží šlo, už byl přijat");
        act();
        user.verify();
        EXPECT_EQ(books.request(order, material)[skpzhb::dodano], 10_d);
        EXPECT_EQ(voucher(product), "2 for 280");
        expectCostsToAgree();
    }
}

// The purchase of the material is corrected after the product came in: the four pieces at 27.50 cost 30. The
// material drew 6 × 20 + 4 × 30 = 240, and its voucher and the product follow at once, to 240 and 290; they
// kept 230 and 280 until the order was saved again, and the re-posting found them wrong.
TEST_F(Production, AMaterialsPurchaseCorrectedLaterReachesItsVoucherAndTheProduct) {
    books.permit(order, {{material, 10}, {work, 1}});
    books.permit(order, {{product, 2}});
    ASSERT_EQ(voucher(product), "2 for 280");

    ASSERT_TRUE(books.edit(purchase, 1, 14, 30));
    EXPECT_EQ(voucher(material), "10 for 240");
    EXPECT_EQ(voucher(product), "2 for 290");
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 290.00"));
    expectCostsToAgree();
}

} // namespace
} // namespace tavelorn
