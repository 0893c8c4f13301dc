#include "grid_fixture.h"

#include "core/messages.h"

namespace tavelorn {
namespace {

using CellOfADeletedRow = GridFixture;

// The user stands in the price of B2 when another user deletes B2. The 8 typed afterwards belongs to B2: it
// lands in no other row, so A1 keeps 12,50 and C3 keeps 0, and B2 stays deleted; the user is told that the
// row is gone.
TEST_F(CellOfADeletedRow, TakesNoValueIntoTheRowThatNowStandsInItsPlace) {
    open("Zboží", {}, goodsGrid().writable({"cena"}));
    user.clickCell("zbozi", 1, "Cena");
    Cursor other = goods.openAgain("kod");
    ASSERT_TRUE(other.seek("B2"));
    other.remove();

    user.press("CTRL+A").type("8").press("TAB");
    user.sees(messageText("SYMODS", 9)).click("OK"); // told why the 8 went nowhere
    std::map<QString, Decimal> prices;
    for (const Record& row : goods.openAgain("kod").all())
        prices[row[kod].trimmed()] = row[cena];
    const std::map<QString, Decimal> expected{{"A1", 12.5_d}, {"C3", 0_d}};
    EXPECT_EQ(prices, expected);
}

} // namespace
} // namespace tavelorn
