// What of an order is not invoiced and still waits on a level goes on in the next year, at the order's
// prices; a later run raises it when more is open, and lowers nothing.

#include "handles/skstlo.h"
#include "maintenance/closing/open_work_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class UninvoicedOrders : public OpenWorkTest {
protected:
    UninvoicedOrders() {
        books.addItem("A1");
        books.on({2026, 3, 2}).write("FP", {{"A1", 20, 100}});
        tick({"OBJ01OP01"});
    }
    void carry() const { registry().call("PRENESNEFAOBJ", {Value(checklistTable), Value("01")}); }
    /// "A1 6 obj 3 rez 3 / 1452"
    QStringList carried(const DocumentNumber& order) const {
        QStringList found;
        for (const Record& line : Bookkeeper(next()).lines(order))
            found << QString("%1 %2 obj %3 rez %4 / %5")
                         .arg(line[skpzhb::kod].trimmed(), line[skpzhb::mnoz].toString(),
                              line[skpzhb::mnobje].toString(), line[skpzhb::mnreze].toString(),
                              line[skpzhb::dcena].toString());
        return found;
    }
};

// Ten pieces at 200, four invoiced, three only ordered and five reserved: six are open, three ordered and
// three reserved, at 6 × 200 × 1.21.
TEST_F(UninvoicedOrders, CarriesWhatIsOpenOnItsLevelsAndRaisesItWhenMoreIsOpenLater) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}, {"A1", 2, 200}});
    const DocumentNumber invoice = books.on({2026, 10, 1}).invoice(order, {{0, 4}, {1, 2}});
    ASSERT_TRUE(books.change(order, {0}, [](Record& line, int) {
        line.set({{skpzhb::mnobje, 3}, {skpzhb::mnreze, 5}, {skpzhb::mnpovo, 0}, {skpzhb::mnblok, 0}});
    }));
    makeNextFirm();

    carry();

    EXPECT_THAT(carried(order), ElementsAre("A1 6 obj 3 rez 3 / 1452")) << "the line invoiced whole stays";
    EXPECT_EQ(Bookkeeper(next()).state("A1")[skstlo::rezvyd], 3_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
    carry();
    EXPECT_THAT(carried(order), ElementsAre("A1 6 obj 3 rez 3 / 1452"));

    ASSERT_TRUE(books.cancel(invoice));
    carry();
    EXPECT_THAT(carried(order), ElementsAre("A1 8 obj 5 rez 3 / 1936", "A1 2 obj 0 rez 2 / 484"))
        << "eight are open now: two more on the ordered level, and the line invoiced whole is open again";
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

} // namespace
} // namespace tavelorn
