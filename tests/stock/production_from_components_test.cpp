// A production order's items from the components that an order item keeps, and the share of work priced on
// the goods.

#include "codelists/module.h"
#include "documents/framework/document_opening.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stock/module.h"
#include "stock/production/production_fill.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ProductionFromComponents : testing::Test {
    ProductionFromComponents() {
        books.addItem("K1");
        books.addItem("K2");
        books.write("FP", {{"K1", 10, 30}, {"K2", 10, 40}});
    }
    void component(const QString& key, int detail, const QString& code, Decimal quantity,
                   const QString& invoiceItem = {}) {
        books.unit("OP")
            .open(skkomp::table)
            .insert({{skkomp::cislopz, key},
                     {skkomp::detno, detail},
                     {skkomp::typ, "SK"},
                     {skkomp::kod, code},
                     {skkomp::mnoz, quantity},
                     {skkomp::cislouc, invoiceItem}});
    }
    QStringList made(const QString& request) {
        EditedDocument order(books.unit("VY"));
        nactinova(order);
        order.header().set(sypohb::kodsest, "S1").set(sypohb::kssest, 1).set(sypohb::zlokace, "01");
        order.newCopies();
        PLNOBJKOMP(order, request);
        QStringList rows;
        for (const Record& row : order.items().clone().all())
            rows << QString(row[skpzhb::kod]).trimmed() + " " + row[skpzhb::mnoz].toString();
        return rows;
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
};

/// A component that already belongs to an invoice item is not issued again; components of a request that is
/// no order item come once.
TEST_F(ProductionFromComponents, ComponentsInvoicedOrWithoutAnOrderItem) {
    books.addItem("S1", {{skcisl::rozklad, true}});
    const DocumentNumber received = books.write("OP", {{"S1", 3, 500}});
    const QString item = books.request(received, 0)[skpzhb::cislopz];
    component(item, 1, "K1", 2);
    component(item, 2, "K2", 5, "FV010000000100000001");
    EXPECT_EQ(made(item), QStringList{"K1 6"}) << "three pieces of two; the invoiced K2 left out";

    const QString none = "OP01ZZZZZZZZ00000009";
    component(none, 1, "K2", 2);
    EXPECT_EQ(made(none), QStringList{"K2 2"}) << "no order item: one piece";
}

/// Work as a share of the goods: without the discount switch the share alone, with it less the discount;
/// nothing is rounded.
TEST(WorkShare, IsTheShareOfTheGoodsLessTheDiscountWhenSwitchedUnrounded) {
    const struct {
        Decimal sum, percentage;
        bool discounted;
        Decimal discount, price;
    } cases[] = {
        {240, 10, false, 15, 24},
        {240, 10, true, 15, 20.4_d},
        {333.33_d, 7.5_d, false, 33.333_d, 24.99975_d},
        {333.33_d, 7.5_d, true, 33.333_d, 16.6665833325_d},
        {240, 10, true, 100, 0},
    };
    for (const auto& [sum, percentage, discounted, discount, price] : cases)
        EXPECT_EQ(VYKONCENA(sum, percentage, discounted, discount), price)
            << sum << ' ' << percentage << ' ' << discounted << ' ' << discount;
}

/// A product code that the received order does not hold opens the pick of the products still to make; the
/// choice gives only the code, and the product is taken over when it is chosen again.
struct ProductPick : testing::Test {
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ProductPick, AProductNotInTheOrderIsPickedFromWhatIsLeftToMake) {
    books.addItem("S1", {{skcisl::rozklad, true}, {skcisl::popis, "Sestava jedna"}});
    books.addItem("S2", {{skcisl::rozklad, true}, {skcisl::popis, "Sestava dvě"}});
    books.addItem("K1");
    const DocumentNumber received = books.write("OP", {{"S1", 10, 500}, {"K1", 5, 10}, {"S2", 3, 700}});
    EditedDocument order(books.unit("VY"));
    nactinova(order);
    order.header().set(sypohb::odoklad, received).set(sypohb::kodsest, "S9");
    order.newCopies();

    bool chosen = false;
    int copies = 0;
    user.start([&] { chosen = VYBERZDOC(order, copies); });
    EXPECT_EQ(user.title(), "Výběr výrobků z objednávky");
    QStringList offered;
    for (const QStringList& row : user.rows("detaily"))
        offered << row.join(' ');
    ASSERT_EQ(offered.size(), 2) << offered.join(" | ").toStdString()
                                 << ": goods that are no set are not made";
    EXPECT_TRUE(offered.join(' ').contains("S2"));
    user.pick("detaily", "S2").click("Vyber");
    EXPECT_TRUE(chosen);
    EXPECT_EQ(order.header()[sypohb::kodsest].trimmed(), "S2");
    EXPECT_EQ(order.header()[sypohb::doklno].trimmed(), "") << "taken over only when chosen again";

    EXPECT_TRUE(VYBERZDOC(order, copies));
    EXPECT_EQ(order.header()[sypohb::popsest].trimmed(), "Sestava dvě");
    EXPECT_EQ(order.header()[sypohb::doklno], books.request(received, 2)[skpzhb::cislopz]);
    EXPECT_EQ(order.header()[sypohb::kssest], 1);
    EXPECT_EQ(copies, 3) << "one order a piece";
}

} // namespace
} // namespace tavelorn
