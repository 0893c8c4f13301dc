/*
 * Checks the exchange settlement of a desk kept in euros. The fixture takes in EUR 1 210 at 25 and
 * then moves the books to a day with the rate 25.5, so the same euros are worth more crowns.
 * Ticking penaliz turns a new receipt into the settlement of that difference, and clearing it
 * again gives back an ordinary document.
 */
#include "cash_desk.h"

namespace tavelorn {
namespace {

/// A desk kept in euros, which took EUR 1 210.00 at 25 Kč for an invoice, and whose euros are worth more
/// the next day.
struct EuroDesk : CashDesk {
    EuroDesk() {
        books.changeUnit("PO", {{syjedn::mena, "EUR"}});
        books.addRate("EUR", Date(2026, 3, 2), 25);
        const DocumentNumber sale = books.write("FV", {{"W", 1, 1000}}, {.currency = "EUR", .rate = 25});
        books.pay(sale, {.rate = 25, .module = "PO"});
        // The day must move on after the payment: the receipt stays valued at 25, and the document
        // opened by the tests picks up 25.5.
        books.on(Date(2026, 3, 3)).addRate("EUR", Date(2026, 3, 3), 25.5_d);
    }
};

TEST_F(EuroDesk, TheSettlementPostsTheGainOfTheBalanceWithoutAPartner) {
    // An amount is typed before the box is ticked, to show that ticking it discards the 50 and
    // does not merely lock the field.
    newDocument("Příjem peněz").type("devcastka", "50").check("penaliz");
    EXPECT_EQ(user.text("devcastka"), "0,00");
    EXPECT_FALSE(user.isEnabled("devcastka"));
    EXPECT_FALSE(user.isEnabled("prkod"));
    EXPECT_EQ(user.text("popis"), "Vyrovnání kurzového rozdílu");
    EXPECT_EQ(user.text("kurzmn"), "25,500");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    const DocumentNumber settlement = lastDocument();
    // 1 210.00 × 25.5 = 30 855.00 against 30 250.00 in crowns.
    EXPECT_EQ(books.postings(settlement), (QStringList{"A Dr 211 605.00", "Z Cr 663 605.00"}));
    EXPECT_TRUE(books.header(settlement)[sypohb::ucstr]);
    EXPECT_EQ(books.balance("211"), 30855_d);
    // A settlement changes only the value in crowns; the euros in the desk are still the 1 210
    // that were taken in.
    EXPECT_EQ(cashUnit()[syjedn::devstav], 1210_d);
}

TEST_F(EuroDesk, ClearedAgainTheDocumentNeedsItsPartner) {
    // After the box is cleared the amount can be edited again and the proposed description is
    // gone, so the save below meets the ordinary demand for a partner.
    newDocument("Příjem peněz").check("penaliz").check("penaliz", false);
    EXPECT_TRUE(user.isEnabled("devcastka"));
    EXPECT_EQ(user.text("popis"), "");
    user.type("devcastka", "10").click("Uložit").sees("Vyplňte partnera dokladu.").click("OK");
    user.closeWindow().sees("").click("OK");
    EXPECT_EQ(books.balance("663"), 0_d) << "nothing settled";
}

} // namespace
} // namespace tavelorn
