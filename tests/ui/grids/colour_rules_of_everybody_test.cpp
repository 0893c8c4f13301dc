// A view's colour rules that name no user, as a grid applies them.

#include "grid_fixture.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct ColourRulesOfEverybody : GridFixture {};

// By hand over A1 (12,50), B2 (−3) and C3 (0), for a user with no rule of his own: the rule without a user
// name comes first in key order, so B2 takes its 4 before ALFA's 5, which C3 takes; A1 meets neither, 0.
// Once the user has a rule of his own (cena > 100, met by none), only that counts: all three are 0.
TEST_F(ColourRulesOfEverybody, ComeFirstAndCountOnlyForAUserWithoutRulesOfHisOwn) {
    addRule("ALFA", "1", "cena < 5", 5);
    addRule("", "1", "cena < 0", 4);
    maingrid& grid = goodsGrid();
    open("Zboží", {}, grid);
    EXPECT_THAT(colors(grid), ElementsAre(0, 4, 5));
    addRule("_SPRAVCE", "1", "cena > 100", 9);
    grid.nastavgrid();
    EXPECT_THAT(colors(grid), ElementsAre(0, 0, 0));
}

} // namespace
} // namespace tavelorn
