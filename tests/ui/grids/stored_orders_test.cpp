#include "grid_fixture.h"
#include "ui/grids/querygrid.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

using StoredOrders = GridFixture;

// By hand: the goods A1, B2 and C3 sorted twice by their code come down C3, B2, A1, in a second window of the
// same class at once too, and in one opened after both have closed.
TEST_F(StoredOrders, AreSharedByTheWindowsOfOneClass) {
    const auto show = [&](const QString& name) {
        return open("Zboží", name, queryGrid("zbozi", {"TT", "ZBOZ"}).from(goods));
    };
    show("seznam_a");
    user.clickHeader("zbozi", "Kód").clickHeader("zbozi", "Kód");
    ASSERT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1"));
    show("seznam_a");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1")) << "a second window of the same";
    user.closeWindow().closeWindow();
    show("seznam_a");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1"));
}

} // namespace
} // namespace tavelorn
