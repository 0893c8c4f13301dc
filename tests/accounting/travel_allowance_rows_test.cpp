// The country of a travel order's item at the keys: the allowance row in force at the order's tax date gives
// the item its currency, and an emptied country puts the item back in the order's currency, which then stays.

#include "handles/uccpn1.h"
#include "travel_order_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A travel order of ALFA of 2 March with one accommodation, opened from the register for editing.
struct TravelAllowanceRows : TravelOrderFixture {
    TravelAllowanceRows() {
        books.on(Date(2026, 3, 2));
        books.addRate("EUR", Date(2026, 3, 1), 25);
        books.addRate("USD", Date(2026, 3, 1), 22);
        // A row of Slovakia that begins only after the order's tax date, in another currency.
        firm.unit("UC")
            .open(uccpn1::table)
            .insert({{uccpn1::zeme, "SK"},
                     {uccpn1::datum, Date(2026, 4, 1)},
                     {uccpn1::mena, "USD"},
                     {uccpn1::nahrada, 99}});
        saveOrderWithAStay();
        editOrder();
    }
};

// Worked by hand: on 2 March Slovakia's row in force is the earlier one, in euros; the April row in dollars
// is not used while that one exists.
TEST_F(TravelAllowanceRows, TheRowInForceAtTheTaxDateGivesTheCurrency) {
    user.click("Vlož");
    user.type("pochod", "6").press("TAB").type("cilhod", "16").press("TAB");
    user.pick("zeme", "SK").press("TAB");
    EXPECT_EQ(user.text("mena"), "EUR");
}

// An emptied country puts the item in the order's crowns at rate 1, and its currency cannot be chosen then.
TEST_F(TravelAllowanceRows, WithoutACountryTheItemIsInTheOrdersCurrency) {
    user.click("Vlož");
    user.type("pochod", "6").press("TAB").type("cilhod", "16").press("TAB");
    user.pick("zeme", "SK").press("TAB");
    user.click("zeme").press("DEL").press("TAB");
    EXPECT_EQ(user.text("mena"), "Kč");
    EXPECT_FALSE(user.isEnabled("mena"));
}

} // namespace
} // namespace tavelorn
