#include "travel_order_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A travel order of ALFA with one accommodation of 200 Kč, opened from the register for editing, its item
/// window worked by the user.
struct TravelItemWindow : TravelOrderFixture {
    TravelItemWindow() {
        books.on(Date(2026, 3, 2));
        books.addRate("EUR", Date(2026, 3, 1), 25);
        saveOrderWithAStay();
        editOrder();
    }

    Decimal storedTotal() {
        Cursor orders = firm.unit("CP").open(uccpri::table, "doklad");
        orders.top();
        return orders[uccpri::devcastka];
    }
};

TEST_F(TravelItemWindow, AChangedOrCancelledItemMovesTheTotal) {
    user.page("Vyúčtování");
    EXPECT_EQ(user.text("celkcena"), "200,00");
    user.click("Edituj");
    EXPECT_EQ(user.text("dcena"), "200,00") << "the stored amount as it is";
    user.type("dcena", "250").press("TAB").click("Ulož");
    EXPECT_EQ(user.text("celkcena"), "250,00") << "a changed item replaces what it had";

    user.click("Vlož")
        .pick("typ", "Jiné výdaje")
        .press("TAB")
        .type("dcena", "350")
        .press("TAB")
        .click("Ulož");
    user.click("Skončit");
    EXPECT_EQ(user.text("celkcena"), "600,00");
    user.pickRow("polozky", 1).click("Zruš").sees("Opravdu chcete položku zrušit?").click("OK");
    EXPECT_EQ(user.text("celkcena"), "250,00") << "a cancelled item leaves the total";
    user.click("Uložit");
    EXPECT_EQ(storedTotal(), 250_d);
}

TEST_F(TravelItemWindow, ItemsThatCannotBePaidAreRefused) {
    user.click("Vlož").pick("typ", "Jízdné a doprava").press("TAB");
    user.pick("doprava", "SLUZEBNI").press("TAB");
    EXPECT_FALSE(user.isEnabled("zalitr")) << "a company vehicle is paid no fuel";
    user.type("ujeto", "-5").press("TAB").sees("nemohou být záporné");
    user.type("ujeto", "100").press("TAB");
    EXPECT_EQ(user.text("dcena"), "0,00");
    user.type("trasa", "Praha - Plzeň").click("Ulož").sees("Vyplňte výši náhrady").click("OK");

    user.pick("doprava", "OSOBNI").press("TAB");
    EXPECT_EQ(user.text("dcena"), "813,00") << "6.5 l × 35.80 + 5.80 Kč a km, for 100 km";
    user.type("trasa", "").click("Ulož").sees("Vyplňte trasu").click("OK");
}

TEST_F(TravelItemWindow, ACountryTakesItsCurrencyAndAnEmptiedOneTheOrders) {
    user.click("Vlož");
    user.type("pochod", "6").press("TAB").type("cilhod", "16").press("TAB");
    EXPECT_EQ(user.text("stravne"), "140,00") << "ten hours at home";
    user.pick("zeme", "SK").press("TAB");
    EXPECT_EQ(user.text("mena"), "EUR");
    EXPECT_EQ(user.text("stravne"), "15,00") << "ten hours: a third of the 45 EUR of Slovakia";
    user.type("cilhod", "20").press("TAB");
    EXPECT_EQ(user.text("stravne"), "30,00") << "fourteen hours: two thirds of the country's rate";
    user.click("zeme").press("DEL").press("TAB");
    EXPECT_EQ(user.text("mena"), "Kč");
    EXPECT_EQ(user.text("stravne"), "212,00");
    user.type("cilhod", "5").press("TAB").sees("Odjezd nemůže být později než příjezd");
}

// Worked by hand: the accommodation of 200, without a VAT code, put into euros: the rate of 1 March, 25, is
// shown beside them (hidden while the item was in crowns), and the crowns follow it, 200 × 25 = 5 000.00
// without VAT; the euros stay 200.
TEST_F(TravelItemWindow, AForeignAccommodationTakesTheRateOfItsCurrencyAndItsCrownsFollow) {
    const auto stored = [this] {
        Cursor items = firm.unit("CP").open(uccppl::table, "cislouc");
        items.top();
        return items.record();
    };
    user.page("Vyúčtování").click("Edituj");
    EXPECT_FALSE(user.isVisible("kurzmn"));
    user.pick("mena", "EUR").press("TAB");
    ASSERT_TRUE(user.isVisible("kurzmn"));
    EXPECT_EQ(user.text("kurzmn").left(2), "25");
    EXPECT_FALSE(user.isEnabled("kurzmn")) << "the window gives the rate, as it gives the allowances";
    user.click("Ulož").click("Uložit");
    Record item = stored();
    EXPECT_EQ(item[uccppl::mena], "EUR");
    EXPECT_EQ(item[uccppl::kurzmn], 25_d);
    EXPECT_EQ(item[uccppl::dcena], 200_d);
    EXPECT_EQ(item[uccppl::cena], 5000_d);
    EXPECT_EQ(item[uccppl::cenadph], 0_d);
}

} // namespace
} // namespace tavelorn
