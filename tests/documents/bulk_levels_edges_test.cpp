#include "core/context/unit.h"
#include "core/writes/working_copy.h"
#include "documents/checks/reservation_levels.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Rows of a received order raised all at once, as the bulk reservation window raises them.
class BulkLevelsEdges : public BooksTest {
protected:
    BulkLevelsEdges() { books.addWork("W1"); }

    /// A row of the order: Q, R and delivered.
    Record row(const QString& kod, Decimal q, Decimal r, Decimal d = 0) {
        Record made = firm.unit("OP").open(skpzhb::table).newRecord();
        return made.set({{skpzhb::cislopz, "OP0100000001" + QString("%1").arg(++rows, 8, 10, QChar('0'))},
                         {skpzhb::typ, kod == u"W1" ? "VK" : "SK"},
                         {skpzhb::kod, kod},
                         {skpzhb::lokace, "01"},
                         {skpzhb::mnoz, q},
                         {skpzhb::mnreze, r},
                         {skpzhb::dodano, d}});
    }

    /// "R B P zmena cillok" of the row after the raise, and the raise's result.
    std::pair<std::string, int> raise(const Record& before) {
        Cursor items = MkDoc(firm.unit("OP").open(skpzhb::table), {"cislopz"});
        items.insert(before);
        const int result =
            ZMENVSREZE(firm.unit("OP"), items,
                       {.level = Level::Povo, .confirmed = Date(2026, 3, 10), .targetLocation = "02"});
        items.top();
        const Record& after = items.record();
        return {(after[skpzhb::mnreze].toString() + " " + after[skpzhb::mnblok].toString() + " " +
                 after[skpzhb::mnpovo].toString() + " " + (after[skpzhb::zmena] ? "changed" : "unchanged") +
                 " " + QString(after[skpzhb::cillok]).trimmed() + " " +
                 (after[skpzhb::datdod] == Date(2026, 3, 10) ? "dated" : "undated"))
                    .toStdString(),
                result};
    }

    int rows = 0;
};

// Raised to POVO with 10 of A1 in stock, of which another order reserves 8 (free 2):
// - work W1 of 5 reserved is permitted whole without stock, without warning, and gets no target location;
// - goods delivered in full (Q − D = 0) are left as they are;
// - goods of 4 reserved are permitted whole (stock for permitting 10 ≥ 4), but 4 > the free 2 takes what the
//   other order reserved: the warning alone, 3; the confirmed date and the target location are written.
TEST_F(BulkLevelsEdges, WorkDeliveredGoodsAndReservedStock) {
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber other = books.write("OP", {{"A1", 8, 100}});
    ASSERT_TRUE(books.reserve(other));
    ASSERT_EQ(books.state("A1")[skstlo::rezvyd], 8_d);

    EXPECT_EQ(raise(row("W1", 5, 5)), std::make_pair(std::string("0 0 5 changed  dated"), 0));
    EXPECT_EQ(raise(row("A1", 5, 0, 5)), std::make_pair(std::string("0 0 0 unchanged  undated"), 0));
    EXPECT_EQ(raise(row("A1", 4, 4)), std::make_pair(std::string("0 0 4 changed 02 dated"), 3));
}

} // namespace
} // namespace tavelorn
