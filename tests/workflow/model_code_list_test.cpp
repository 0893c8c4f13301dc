// The list of model codes that a received item is offered when a state step asks for them: what the window
// shows when it opens, the list's order, a related code's price, and a row whose code was filled before.

#include "actions_test_set.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skpore.h"
#include "handles/skpzhb.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// Level 8: A1 at 40, A2 at 33, A3 at 25. A1 is related to A3 and to itself, which the list leaves out; A2
/// to nothing.
struct ModelCodeList : ActionsTest {
    ModelCodeList() {
        books.addItem("A3");
        const Unit unit = books.unit("FV");
        for (const auto& [kod, price] : {std::pair{"A1", 40}, {"A2", 33}, {"A3", 25}})
            unit.open(skcsci::table)
                .insert({{price_list_fields::kod, kod},
                         {price_list_fields::platiod, Date(2026, 1, 1)},
                         {price_list_fields::cena8, price}});
        unit.open(skpore::table).insert({{skpore::kod, "A1"}, {skpore::relkod, "A3"}});
        unit.open(skpore::table).insert({{skpore::kod, "A1"}, {skpore::relkod, "A1"}});
        order = books.write("OV", {{"A1", 2, 10},
                                   {.kod = "A2", .mnoz = 1, .price = 10, .fields = {{skpzhb::akod, "A2"}}},
                                   {"PRACE", 1, 50}});
    }
    Record line(int index) const { return books.lines(order).at(index); }
    bool aListIsDown() {
        try {
            return user.isDroppedDown("akod");
        } catch (const UserFailure&) {
            return false; // no code cell is being edited, so none has its list down
        }
    }

    DocumentNumber order;
    Value saved;
    User user;
};

/// The first cell of each entry that a code cell's list offers.
QStringList firstCells(const std::vector<QStringList>& rows) {
    QStringList cells;
    for (const QStringList& row : rows)
        cells << row.value(0);
    return cells;
}

// The window opens on the two received goods (not the work item). The user's first work is A1's code, and
// the window stands there: the code cell of the first row has the focus, its list built for A1 and not
// dropped down over the rows.
TEST_F(ModelCodeList, OpensOnTheFirstReceivedGoodsCodeWithItsListUp) {
    user.start([&] { saved = Step{order}.run("STPRIJCENY"); });
    EXPECT_EQ(user.title(), "Kontrola naplnění cen");
    EXPECT_THAT(user.column("seznam", "Kód"), ElementsAre("A1", "A2"));
    EXPECT_EQ(user.focus(), "akod");
    EXPECT_EQ(user.currentRow("seznam"), 0);
    EXPECT_FALSE(aListIsDown()) << "nothing was clicked yet";
    EXPECT_THAT(firstCells(user.rows("akod")), ElementsAre("SROT", "A1", "A3"));
    user.click("Skončit");
}

// A1 is offered SROT, itself and A3; A2 SROT and itself. A3 chosen for A1 prices it from A3's level 8, 25;
// A2, whose code was there before and is not chosen again, keeps its 10 (not its level 8, 33); the work item
// is not touched.
TEST_F(ModelCodeList, OffersScrapTheOwnCodeAndTheRelatedOnesAndPricesTheChosenOne) {
    user.start([&] { saved = Step{order}.run("STPRIJCENY"); });
    user.pick("akod", "A3");
    user.clickCell("seznam", 1, "Kód");
    user.clickCell("seznam", 1, "Kód vz. položky");
    EXPECT_THAT(firstCells(user.rows("akod")), ElementsAre("SROT", "A2"));
    user.clickCell("seznam", 0, "Kód");
    EXPECT_EQ(user.column("seznam", "Kód vz. položky"), QStringList({"A3", "A2"}));
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(saved), ActionOutcome::Write);
    EXPECT_EQ(line(0)[skpzhb::akod], "A3");
    EXPECT_EQ(line(0)[skpzhb::djcena], 25_d);
    EXPECT_EQ(line(1)[skpzhb::akod], "A2");
    EXPECT_EQ(line(1)[skpzhb::djcena], 10_d);
    EXPECT_EQ(line(2)[skpzhb::akod], "");
    EXPECT_EQ(line(2)[skpzhb::djcena], 50_d);
}

} // namespace
} // namespace tavelorn
