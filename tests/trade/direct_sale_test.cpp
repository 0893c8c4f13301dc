// The windows of the direct sale as a cashier works them: the keypad screen, the change calculator, the
// counter window's partner check and the item windows of a purchase for cash.

#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "trade/direct_sale/keypad.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(Keypad, ADigitGoesAfterTheTextOrTheWholeNumber) {
    const struct {
        Value value;
        int digit;
        Value made;
    } cases[] = {
        {QString(" 12 "), 3, QString("123")},
        {Decimal(12), 1, Decimal(121)},
        {Decimal(0), 7, Decimal(7)},
        {*Decimal::parse("2.5"), 1, Decimal(31)},
        {Decimal(-4), 2, Decimal(-42)},
        {Date(2026, 3, 1), 5, Date(2026, 3, 1)},
        {*Decimal::parse("12345678901"), 2, *Decimal::parse("12345678902")},
    };
    for (const auto& [value, digit, made] : cases)
        EXPECT_EQ(withDigit(value, digit), made) << value.text().toStdString();
    EXPECT_EQ(cleared(QString("A1")), QString());
    EXPECT_EQ(cleared(*Decimal::parse("99.5")), Decimal());
}

/// Goods A1 at 100 Kč without VAT, ten in stock, at a counter whose unit opens the given layout.
class DirectSale : public testing::Test {
protected:
    void open(int layout) {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addSalePrice("A1", 100_d);
        books->write("FP", {{"A1", 10, 60}});
        books->addPartner("ZAKAZNIK");
        books->changeUnit("PP", {{syjedn::wdno, layout}, {syjedn::prkod, "ZAKAZNIK"}});
        shell.set("RYCHLYKOD", false, {"PP"});
        session().gsklokace = "01";
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(DirectSale, TheKeypadWritesIntoTheFieldThatHadTheFocusLast) {
    open(3);
    shell.set("SERSNIMAC", true, {"SY"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.picture("/tmp/counter_keypad.png");
    user.click("1").click("e");
    EXPECT_EQ(user.text("polkod"), "") << "no field has had the focus";

    user.click("polkod").click("1").click("2").click("3").click("e").sees("Zboží s tímto kódem").click("OK");
    EXPECT_EQ(user.focus(), "polkod");
    user.type("polkod", "A1").press("ENTER");
    user.click("polmnoz").click("5");
    EXPECT_EQ(user.text("polmnoz"), "15,000") << "after the 1 that the field holds";
    // Each confirmed quantity adds all but the piece that the code entered.
    user.click("c").click("5").click("e").click("c").click("5").click("e");
    EXPECT_EQ(user.focus(), "polmnoz");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("9,000"));
    EXPECT_EQ(user.text("doklcena"), "1 089,00");
}

TEST_F(DirectSale, TheChangeIsWhatWasReceivedLessTheTotal) {
    open(3);
    shell.set("POCITADLO", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.type("polkod", "A1").press("ENTER");
    user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").click("Zrušit");
    EXPECT_EQ(user.text("zaplatit"), "121,00");
    // The received cash has the focus from the start, so the keys go there.
    user.click("c").click("2").click("0").click("0").click("e");
    EXPECT_EQ(user.text("vratit"), "79,00");
    user.click("c").click("1").click("e");
    EXPECT_EQ(user.text("vratit"), "-120,00") << "too little received";
    user.click("Skončit");
}

TEST_F(DirectSale, ThePlainDocumentNeedsNoPartnerTheCounterWindowDoes) {
    open(1);
    books->changeUnit("PP", {{syjedn::prkod, ""}});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    books->changeUnit("PP", {{syjedn::wdno, 2}});
    user.click("Prodej").click("Uložit").sees("Vyplňte partnera dokladu").click("OK");
    EXPECT_FALSE(user.isEnabled("prkod")) << "until the cashier asks for a partner";
    user.check("penaliz").type("prkod", "ZAKAZNIK").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
}

TEST_F(DirectSale, TheDirectionChangesUnderZmenucstrOnlyWhileThereAreNoItems) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    EXPECT_FALSE(user.isEnabled("ucstrana"));
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    shell.set("ZMENUCSTR", true, {"PP"});
    user.click("Prodej").click("Výdej peněz (nákup)");
    EXPECT_EQ(user.text("ucstrana"), "Výdej peněz (nákup)");
    user.click("Příjem peněz (prodej)").type("polkod", "A1").press("ENTER");
    user.click("Výdej peněz (nákup)");
    EXPECT_EQ(user.text("ucstrana"), "Příjem peněz (prodej)") << "a document with items keeps its direction";
}

TEST_F(DirectSale, APurchaseForCashIsOfTextItemsUnlessTheBuyerMayTakeGoods) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Vrácení");
    user.picture("/tmp/counter_window.png");
    EXPECT_FALSE(user.isVisible("polkod")) << "quick entry is for a sale";
    user.click("Vlož");
    EXPECT_EQ(user.text("typ"), "Volná položka");
    EXPECT_FALSE(user.isEnabled("typ"));
    EXPECT_TRUE(user.isEnabled("dcenabez")) << "a purchase is typed from its receipt";
    user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK");

    shell.set("NAKUPPOL", true, {"PP"});
    shell.set("SKNAKTYP", "SK", {"PP"});
    user.click("Vrácení").click("Vlož");
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_TRUE(user.isEnabled("typ"));
}

} // namespace
} // namespace tavelorn
