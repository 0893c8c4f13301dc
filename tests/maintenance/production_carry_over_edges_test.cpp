// A production order in progress carried into the next year, read from what the user and the next year's
// books see: the notice while it is carried, the completion date of its lines, and the closing account as
// far as it is kept.

#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "maintenance/closing/open_work_test.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Each;

class ProductionCarryOverEdges : public OpenWorkTest {
protected:
    ProductionCarryOverEdges() {
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("P", {{skcisl::kodz, "VYROBK"}});
        books.addWork("W");
        books.on({2026, 3, 2}).write("FP", {{"M", 20, 20}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"W", 1, 50}});
        books.on({2026, 11, 2}).permit(order, {{1, 6}, {2, 1}});
        tick({"VYR01VY01"});
    }

    DocumentNumber order;
};

// By hand: while the order's lines are written the notice reads the closing year right-aligned in ten
// characters, a blank and the order's number: "      2026 " + the number.
TEST_F(ProductionCarryOverEdges, TellsTheYearAndTheOrderWhileCarryingIt) {
    makeNextFirm();
    QStringList notices;
    setWriteFault([&](const QString&) {
        if (sybott* notice = sybott::current();
            notice && (notices.isEmpty() || notices.back() != notice->text()))
            notices << notice->text();
    });
    run("PRENESVYR");
    setWriteFault({});
    EXPECT_THAT(notices, Contains("      2026 " + order.text()));
}

// By hand: the production unit's closed-period date in the next year, set to 20.12.2026, is the completion
// date of every carried line.
TEST_F(ProductionCarryOverEdges, DatesEveryCarriedLineByTheUnitsClosedPeriod) {
    makeNextFirm();
    Cursor units = next().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("VY", "01"));
    units.update({{syjedn::uzdat, Date(2026, 12, 20)}});

    run("PRENESVYR");

    QStringList dates;
    for (const Record& item : Bookkeeper(next()).lines(order))
        dates << item[skpzhb::datusk].toKey();
    ASSERT_EQ(dates.size(), 3);
    EXPECT_THAT(dates, Each(QString("20261220")));
}

// By hand: an eleven-character closing account is cut to its first ten: the closing internal document of the
// next year names "7010000000", and so do the work items' postings, which the chart, lacking that account,
// refuses by its name.
TEST_F(ProductionCarryOverEdges, KeepsTenCharactersOfTheClosingAccount) {
    makeNextFirm();
    script.expect("v číselníku chybí účet 7010000000");
    registry().call("PRENESVYR", {Value(checklistTable), Value("01"), Value("INTERN"), Value("70100000009")});
    script.verify();
    Cursor headers = Unit(next(), "ID", "01").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("ID0100000000")));
    EXPECT_EQ(headers[sypohb::ucetno].trimmed(), "7010000000");
}

// By hand: six pieces of material were posted (120). Once carried, the next year's copy of the material line
// is raised to 8, more than was posted: a second run writes the line back to the 6 posted, delivered and
// posted 6 with the posted 120, and the old line's permitted quantity, since the copy's posted 6 is what the
// closed year posted.
TEST_F(ProductionCarryOverEdges, ANextYearsCopyHoldingMoreThanWasPostedIsSetBackToThePosted) {
    makeNextFirm();
    run("PRENESVYR");
    const Record old = books.lines(order)[1];
    Cursor items = Unit(next(), "VY", "01").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(old[skpzhb::cislopz]));
    ASSERT_EQ(items[skpzhb::mnozuc], 6_d);
    items.update({{skpzhb::mnoz, 8_d}});

    run("PRENESVYR");

    ASSERT_TRUE(items.seek(old[skpzhb::cislopz]));
    EXPECT_EQ(nextItems(order).value(1),
              QString("VK M 6 po %1 dod 6 uc 6 / 120").arg(old[skpzhb::mnpovo].toString()));
    EXPECT_EQ(items[skpzhb::ucena], 120_d);
    EXPECT_EQ(Bookkeeper(next()).balance("121"), 170_d) << "nothing posted twice";
}

// By hand: six pieces of material were posted (120), and the next year's copy of the line, once carried, says
// it has posted only 4, whether or not the copy holds more than the 6 posted. A second run writes the line
// back to the 6 posted, delivered 6 at 120, and permits nothing more: the next year's delivered 6 are the 6
// posted, and a permitted 6 beside them would put 12 pieces on the line's voucher, twice what was posted. The
// voucher stays at 6 pieces for 120, the books at 120 + 50.
TEST_F(ProductionCarryOverEdges, ANextYearsCopyPostedOtherwisePostsNothingTwice) {
    makeNextFirm();
    run("PRENESVYR");
    const Record old = books.lines(order)[1];
    struct Case {
        const char* name;
        Decimal copyHolds;
    };
    for (const Case& c : {Case{"the copy holds more", 8_d}, Case{"the copy holds the posted", 6_d}}) {
        SCOPED_TRACE(c.name);
        Cursor items = Unit(next(), "VY", "01").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(old[skpzhb::cislopz]));
        items.update({{skpzhb::mnoz, c.copyHolds}, {skpzhb::mnozuc, 4_d}});

        run("PRENESVYR");

        ASSERT_TRUE(items.seek(old[skpzhb::cislopz]));
        EXPECT_EQ(items[skpzhb::mnoz], 6_d);
        EXPECT_EQ(items[skpzhb::dodano], 6_d);
        EXPECT_EQ(items[skpzhb::mnpovo], 0_d);
        EXPECT_EQ(items[skpzhb::ucena], 120_d);
        Cursor vouchers = Unit(next(), "VY", "01").open(skuchb::table, "cislopz");
        ASSERT_TRUE(vouchers.seek(old[skpzhb::cislopz]));
        EXPECT_EQ(vouchers[skuchb::mnoz], 6_d);
        EXPECT_EQ(vouchers[skuchb::cena], 120_d);
        EXPECT_EQ(Bookkeeper(next()).balance("121"), 170_d);
    }
}

} // namespace
} // namespace tavelorn
