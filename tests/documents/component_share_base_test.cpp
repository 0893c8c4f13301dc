// The price of a work component taken as a share of the set's goods, typed in the breakdown window as the
// user types it, with a row of goods cancelled beforehand.

#include "component_window_fixture.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"

namespace tavelorn {
namespace {

using namespace skkomp;

struct ComponentShareBase : ComponentWindowFixture {};

TEST_F(ComponentShareBase, ACancelledRowOfGoodsIsNoPartOfTheShare) {
    // Goods 2 × 10 and 1 × 30, and a cancelled 5 × 100: half of 50 is 25, and 10 % off that 22,50.
    books.addWork("MONT");
    addComponent({{typ, "SK"}, {kod, "A2"}, {mnoz, 2_d}, {djcena, 10_d}});
    addComponent({{typ, "SK"}, {kod, "A2"}, {mnoz, 1_d}, {djcena, 30_d}});
    addComponent({{typ, "SK"}, {kod, "A2"}, {mnoz, 5_d}, {djcena, 100_d}, {zruseno, true}});
    open();
    user.click("Vložit").pick("typ", "Výkon").type("kod", "MONT").press("TAB");
    user.check("cenatyp").type("cenaproc", "50").press("TAB");
    EXPECT_EQ(user.text("dcena"), "25,00");
    user.check("slevtyp").type("slevproc", "10").press("TAB");
    EXPECT_EQ(user.text("dcena"), "22,50");
    EXPECT_EQ(user.text("djcena"), "22,500") << "the unit price in its own mask";
}

/// The breakdown of an order's item: its components are those filed under the order item's key, and the goods
/// 2 × 10 and 1 × 30 give a work component at 50 % the price 25.
struct OrderComponentShareBase : WindowsTest {
    OrderComponentShareBase() {
        books.addWork("MONT");
        document_ = std::make_unique<EditedDocument>(books.unit("OP"));
        document().editace = true;
        document().newCopies();
        Record item = document().items().newRecord();
        key = document().nextItemKey();
        item.set(skpzhb::cislopz, key).set(skpzhb::typ, "SK").set(skpzhb::kod, "A1").set(skpzhb::mnoz, 1_d);
        document().addItem(item);
        for (const auto& [quantity, price] : {std::pair{2_d, 10_d}, std::pair{1_d, 30_d}}) {
            Record row = document().components()->newRecord();
            row.set({{cislopz, key}, {typ, "SK"}, {kod, "A2"}, {mnoz, quantity}, {djcena, price}});
            document().components()->insert(row);
        }
    }
    QString key;
};

TEST_F(OrderComponentShareBase, AnOrdersItemTakesTheShareOfTheGoodsFiledUnderItsOwnKey) {
    openDetail([this](DetailsTestDocument& window) {
        window.createDetail<polrozkl>("kompobj", key, false)->show();
    });
    user.click("Vložit").pick("typ", "Výkon").type("kod", "MONT").press("TAB");
    user.check("cenatyp").type("cenaproc", "50").press("TAB");
    EXPECT_EQ(user.text("dcena"), "25,00");
}

} // namespace
} // namespace tavelorn
