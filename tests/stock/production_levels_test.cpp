// A production order kept in line with its order item: a lowering taken from the reservation levels in their
// order, and the update routine called by name for a production order or an order item that is not there.

#include "core/context/unit.h"
#include "handles/skkomp.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "order_production_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ProductionLevels : public OrderProductionFixture {};

// Worked by hand: 10 × S1 make a production order of 10. Its product row holds 2 permitted, 0 blocked,
// 5 reserved and 10 ordered. Lowered to 6 (D = −4, within the open 10): permitted 2 → 0 takes 2, blocked 0,
// reserved 5 → 3 takes the other 2, ordered stays 10; the row and the header make 6.
TEST_F(ProductionLevels, ALoweringIsTakenFromTheLevelsInTheirOrder) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("10");
    ASSERT_EQ(productions().size(), 1u);
    const DocumentNumber production = productions().front()[sypohb::doklad];
    ASSERT_NO_FATAL_FAILURE(setProductRow(production, {{skpzhb::dodano, 0},
                                                       {skpzhb::mnozuc, 0},
                                                       {skpzhb::mnpovo, 2},
                                                       {skpzhb::mnblok, 0},
                                                       {skpzhb::mnreze, 5},
                                                       {skpzhb::mnobje, 10}}));
    changeOrder(order, "6");
    EXPECT_EQ(books->header(production)[sypohb::kssest], 6);
    const Record row = productRow(production);
    EXPECT_EQ(row[skpzhb::mnoz], 6);
    EXPECT_EQ(row[skpzhb::mnpovo], 0);
    EXPECT_EQ(row[skpzhb::mnblok], 0);
    EXPECT_EQ(row[skpzhb::mnreze], 3);
    EXPECT_EQ(row[skpzhb::mnobje], 10);
}

// The routine answers true whatever is missing, and changes nothing then.
TEST_F(ProductionLevels, TheUpdateOfAMissingProductionOrderOrItemAnswersTrueAndChangesNothing) {
    books->changeUnit("VY", {{syjedn::bezdod, true}});
    const DocumentNumber order = enterOrder("3");
    ASSERT_EQ(productions().size(), 1u);
    const DocumentNumber production = productions().front()[sypohb::doklad];
    makeCurrent(books->unit("VY"));
    const struct {
        QString production;
        QString item;
    } cases[] = {
        {production.text().left(4) + "99999999", order.itemKey(1)},
        {production.text(), order.text() + "99999999"},
        {production.text(), QString()},
    };
    for (const auto& [number, item] : cases) {
        EXPECT_EQ(registry().call("AKTUALIZUJMNOZSTVINAVP", {number, 5_d, item}), Value(true))
            << number.toStdString() << " " << item.toStdString();
        EXPECT_EQ(books->header(production)[sypohb::kssest], 3);
        EXPECT_EQ(productRow(production)[skpzhb::mnoz], 3);
    }
}

} // namespace
} // namespace tavelorn
