// The part of an order that is neither invoiced nor off its levels, carried into the next year by the
// variant of the orders' carry-over: what is left behind, a finished order, and a next year's line that
// stands above what is open.

#include "handles/sypohb.h"
#include "maintenance/closing/open_work_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class UninvoicedOrderEdges : public OpenWorkTest {
protected:
    UninvoicedOrderEdges() {
        books.addItem("A1");
        books.on({2026, 3, 2}).write("FP", {{"A1", 20, 100}});
        tick({"OBJ01OP01"});
    }
    void carry() const { registry().call("PRENESNEFAOBJ", {Value(checklistTable), Value("01")}); }
    void setLevels(const DocumentNumber& order, int ordered, int reserved) {
        ASSERT_TRUE(books.change(order, {0}, [&](Record& line, int) {
            line.set({{skpzhb::mnobje, ordered},
                      {skpzhb::mnreze, reserved},
                      {skpzhb::mnpovo, 0},
                      {skpzhb::mnblok, 0}});
        }));
    }
    QStringList carried(const DocumentNumber& order) const {
        QStringList found;
        for (const Record& line : Bookkeeper(next()).lines(order))
            found << QString("%1 %2 obj %3 rez %4 / %5")
                         .arg(line[skpzhb::kod].trimmed(), line[skpzhb::mnoz].toString(),
                              line[skpzhb::mnobje].toString(), line[skpzhb::mnreze].toString(),
                              line[skpzhb::dcena].toString());
        return found;
    }
    bool nextHasHeader(const DocumentNumber& document) const {
        return Unit(next(), "OP", "01").open(sypohb::table, "doklad").seek(document);
    }
};

// By hand: an order invoiced whole (10 of 10) and one whose four levels are all zero have nothing open, so
// neither comes into the next year, not even its header; and this step makes no closing internal document.
TEST_F(UninvoicedOrderEdges, LeavesBehindAnOrderWithNothingOpen) {
    const DocumentNumber invoiced = books.write("OP", {{"A1", 10, 200}});
    books.on({2026, 10, 1}).invoice(invoiced, {{0, 10}});
    const DocumentNumber offLevels = books.write("OP", {{"A1", 5, 200}});
    setLevels(offLevels, 0, 0);
    makeNextFirm();

    carry();

    EXPECT_FALSE(nextHasHeader(invoiced));
    EXPECT_FALSE(nextHasHeader(offLevels));
    EXPECT_FALSE(Unit(next(), "ID", "01").open(sypohb::table, "doklad").seek(DocumentNumber("ID0100000000")));
}

// By hand: a finished order of 10 at 200 with 3 ordered and 5 reserved has 8 open: 3 ordered, 5 reserved, at
// 8 × 200 × 1.21 = 1936, as though it were not finished. Its line then raised in the next year to 9 with 4
// ordered stays so while 8 are open; once 10 are open (5 ordered, 5 reserved) it goes to 10, one more
// ordered, at 10 × 200 × 1.21 = 2420.
TEST_F(UninvoicedOrderEdges, CarriesAFinishedOrderAndNeverLowersTheNextYearsLine) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}});
    setLevels(order, 3, 5);
    Cursor headers = books.unitOf(order).open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::ukonceno, true}});
    makeNextFirm();

    carry();
    EXPECT_THAT(carried(order), ElementsAre("A1 8 obj 3 rez 5 / 1936"));

    Cursor line = Unit(next(), "OP", "01").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(line.seek(Bookkeeper(next()).lines(order).at(0)[skpzhb::cislopz]));
    line.update({{skpzhb::mnoz, 9}, {skpzhb::mnobje, 4}});
    carry();
    EXPECT_THAT(carried(order), ElementsAre("A1 9 obj 4 rez 5 / 1936"));

    setLevels(order, 5, 5);
    carry();
    EXPECT_THAT(carried(order), ElementsAre("A1 10 obj 5 rez 5 / 2420"));
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

// By hand: a return line of −2 at 200, nothing invoiced and nothing on its levels, has min(−2 − 0, 0) = −2
// open, which is not zero: it comes with −2, ordered min(−2, 0) = −2, reserved −2 − (−2) = 0, at
// −2 × 200 × 1.21 = −484.
TEST_F(UninvoicedOrderEdges, CarriesAReturnLineWithItsQuantityBelowZero) {
    const DocumentNumber order = books.write("OP", {{"A1", -2, 200}});
    setLevels(order, 0, 0);
    ASSERT_EQ(books.lines(order).at(0)[skpzhb::mnoz], Decimal(-2));
    ASSERT_EQ(books.lines(order).at(0)[skpzhb::mnozuc], Decimal(0));
    makeNextFirm();

    carry();

    EXPECT_THAT(carried(order), ElementsAre("A1 -2 obj -2 rez 0 / -484"));
}

} // namespace
} // namespace tavelorn
