#include "grid_fixture.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

using WorkingCopyOrder = GridFixture;

// An item list over a working copy is ordered by the clicked column (by price: B2 at -3, C3 at none, A1 at
// 12.50, and by name: Adam, Brno, Novák) with no marker on any heading, as its headings have none.
TEST_F(WorkingCopyOrder, CarriesNoMarkerOnItsHeadings) {
    open("Zboží", {}, goodsGrid().jinahlava(Headers::xalihlava));
    user.clickHeader("zbozi", "Cena");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("B2", "C3", "A1"));
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
    user.clickHeader("zbozi", "Název");
    EXPECT_THAT(user.column("zbozi", "Kód"), ElementsAre("C3", "B2", "A1"));
    EXPECT_THAT(user.headers("zbozi"), ElementsAre("Kód", "Název", "Cena"));
}

} // namespace
} // namespace tavelorn
