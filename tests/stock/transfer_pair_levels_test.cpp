#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "platform/tables/rules.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

// Transfers from location 01 to 02 made by hand, without delivery notes, so that the twin's levels are what
// the test sets them to.
struct TransferPairLevels : BooksTest {
    TransferPairLevels() {
        books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
        books.write("FP", {{"A1", 20, 100}});
    }

    Cursor twinOf(const DocumentNumber& transfer) {
        Cursor requests = books.unitOf(transfer).open(skpzhb::table, "cislopz");
        EXPECT_TRUE(requests.seek(books.request(transfer)[skpzhb::cislopr]));
        return requests;
    }
    static QString levels(const Record& twin) {
        QStringList parts;
        for (const auto& field :
             {skpzhb::mnoz, skpzhb::dodano, skpzhb::mnpovo, skpzhb::mnblok, skpzhb::mnreze, skpzhb::mnobje})
            parts << Decimal(twin[field]).toString();
        return parts.join(u'/');
    }
};

// By hand: a line of 5 raised to 8 in a unit whose default level is the permitted one: the twin's permitted
// quantity grows by the 3, whatever it was.
TEST_F(TransferPairLevels, ARaisedLineRaisesItsTwinsDefaultLevelByTheGrowth) {
    books.changeUnit("SP", {{syjedn::urrez, "POVO"}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 5}});
    const Decimal before = twinOf(transfer)[skpzhb::mnpovo];

    ASSERT_TRUE(books.edit(transfer, 0, 8));
    const Record twin = twinOf(transfer).record();
    EXPECT_EQ(Decimal(twin[skpzhb::mnoz]), 8_d);
    EXPECT_EQ(Decimal(twin[skpzhb::mnpovo]), before + 3_d);
}

// By hand: a line of 10 lowered to 4 whose twin has delivered 2, permitted 3, reserved 1 and nothing blocked
// or ordered, so 4 unplaced. The shrinkage of 6 takes the 4 unplaced, then the 1 reserved, then 1 of the
// permitted: 4 / delivered 2 / permitted 2 / 0 / 0 / 0.
TEST_F(TransferPairLevels, ALoweredLineTakesItsTwinsUnplacedQuantityFirstAndNeverTheDelivered) {
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 10}});
    twinOf(transfer).update({{skpzhb::dodano, 2_d}, {skpzhb::mnpovo, 3_d}, {skpzhb::mnreze, 1_d}});
    ASSERT_EQ(levels(twinOf(transfer).record()), "10/2/3/0/1/0");

    ASSERT_TRUE(books.edit(transfer, 0, 4));
    EXPECT_EQ(levels(twinOf(transfer).record()), "4/2/2/0/0/0");
}

// A line whose twin cannot be cancelled, as on a full disk, stays as it was, and so does its twin.
TEST_F(TransferPairLevels, ALineWhoseTwinCannotBeCancelledStaysWithIt) {
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 5}});
    rules::bind(skpzhb::table, {.after = [](const RowWrite& write) {
                    if (write.row && (*write.row)[skpzhb::lokace] == "02" && (*write.row)[skpzhb::zruseno])
                        throw Error("Disk je plný.");
                }});
    user.expect("Nepodařilo se zrušit 01 A1");
    EXPECT_FALSE(books.cancel(transfer, 0));
    user.verify();
    ASSERT_EQ(books.lines(transfer).size(), 1u);
    EXPECT_FALSE(books.request(transfer)[skpzhb::zruseno]);
    EXPECT_FALSE(twinOf(transfer)[skpzhb::zruseno]);
    EXPECT_EQ(Decimal(twinOf(transfer)[skpzhb::mnoz]), 5_d);
}

} // namespace
} // namespace tavelorn
