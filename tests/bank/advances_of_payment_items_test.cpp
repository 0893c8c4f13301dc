// The advances that an order's payment items ask for after its save: one document a line, each for the line's
// amount without VAT and with the order's partner and dates.

#include "payment_items_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct AdvancesOfPaymentItems : PaymentItemsFixture {};

// 1 000 and 250 without VAT on two lines of the payment work item: two advances of ZP01, 1 000 and 250.
TEST_F(AdvancesOfPaymentItems, EachPaymentLineAsksForItsOwnAdvance) {
    ASSERT_NO_FATAL_FAILURE(logInWithPaymentItemsOf("OP"));

    user.choose("Prodej", "Objednávky přijaté").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    for (const char* price : {"1000", "250"}) {
        user.click("Vlož")
            .type("kod", "UHRADA_DOKLADU")
            .page("Cena")
            .type("neuctmn", "1")
            .type("djcena", price);
        user.press("TAB").click("Ulož").click("Skončit");
    }
    user.click("Uložit");
    for (int advance = 0; advance < 2; ++advance)
        user.sees("Doklad byl uložen").click("Zrušit"); // each advance's own save
    user.sees("Doklad byl uložen").click("Zrušit");

    const std::vector<Record> advances = documents("ZP01");
    ASSERT_EQ(advances.size(), 2u);
    const std::vector<Record> orders = documents("OP01");
    ASSERT_FALSE(orders.empty());
    const Record& order = orders.back();
    QStringList amounts;
    for (const Record& advance : advances) {
        amounts << advance[sypohb::fdevcastka].toString(2);
        EXPECT_EQ(advance[sypohb::prkod], "ALFA");
        EXPECT_EQ(advance[sypohb::nazev], order[sypohb::nazev]);
        EXPECT_EQ(advance[sypohb::ico], order[sypohb::ico]);
        EXPECT_EQ(advance[sypohb::vystdat], order[sypohb::vystdat]);
        EXPECT_EQ(advance[sypohb::phdat], order[sypohb::phdat]);
    }
    EXPECT_THAT(amounts, testing::UnorderedElementsAre("1000.00", "250.00"));
}

} // namespace
} // namespace tavelorn
