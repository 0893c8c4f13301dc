// The price of a work component taken as a share of the set's goods, typed in the breakdown window as the
// user types it, with a row of goods cancelled beforehand.

#include "component_window_fixture.h"
#include "handles/skkomp.h"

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

} // namespace
} // namespace tavelorn
