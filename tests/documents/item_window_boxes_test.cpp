// The boxes of an issued invoice's item window as its user types into them: the code's width and case, the
// widths that the masks of the quantity, the unit price and the discount give, and what the rights on the
// unit price change of them.

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString longCode = "ABCDEFGHIJKLMNO"; // the fifteen characters that a code holds

class ItemWindowBoxes : public testing::Test {
protected:
    ItemWindowBoxes() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem(longCode);
        books->addItem("FREE"); // no price, so that no amount outgrows its field
        books->write("FP", {{longCode, 10, 100}, {"FREE", 10, 100}});
        books->unit("FV")
            .open(skcsci::table)
            .insert({{price_list_fields::kod, longCode},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 500}});
        session().gsklokace = "01";
    }

    /// A new invoice to ALFA with a new item begun by the given code.
    User& newItem(const QString& code) {
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož");
        if (!code.isEmpty())
            user.type("kod", code).press("TAB");
        return user;
    }

    void leave() {
        user.click("Skončit");
        while (user.windows().contains("Detail položky faktury vydané"))
            user.click("Skončit");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(ItemWindowBoxes, TheCodeTakesFifteenCharactersInCapitals) {
    newItem("");
    expectBoxesTakeTheirWidths(user, {{"kod", 15, longCode.toLower(), longCode}});
    EXPECT_EQ(user.page("Cena").text("djcena"), "500,00") << "the code was found as typed in small letters";
}

// The quantity's mask 99999999.999: eight digits before the comma and three after; a ninth digit does not
// fit.
TEST_F(ItemWindowBoxes, TheQuantityTakesEightDigitsAndThreeDecimals) {
    newItem("FREE");
    user.page("Cena").type("mnoz", "99999999,999").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "99999999,999");
    user.type("mnoz", "100000000").press("TAB").sees("Číslo se do pole nevejde");
    user.type("mnoz", "0,0005").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "0,001") << "a half of the last place rounds away from zero";
}

// The unit price's mask: "999999999.99" by default, "99999999.999" under DJCENA3, "99999999.9999" under
// DJCENA4 and "99999999.99999" under DJCENA5, the first right of these that the user holds winning from the
// last. 1,123456 is then shown as 1,12, 1,123, 1,1235 and 1,12346; nine digits before the comma fit only the
// default mask.
TEST_F(ItemWindowBoxes, TheUnitPricesDecimalsFollowTheRights) {
    const struct {
        QStringList rights;
        const char* shown;
        bool nineDigitsFit;
    } cases[] = {
        {{}, "1,12", true},
        {{"DJCENA3"}, "1,123", false},
        {{"DJCENA4"}, "1,1235", false},
        {{"DJCENA5"}, "1,12346", false},
        {{"DJCENA3", "DJCENA5"}, "1,12346", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights.join('+').toStdString());
        for (const char* right : {"DJCENA3", "DJCENA4", "DJCENA5"})
            shell.set(right, c.rights.contains(right), {.module = "FV"});
        newItem("FREE");
        user.page("Cena").type("djcena", "1,123456").press("TAB");
        EXPECT_EQ(user.text("djcena"), c.shown);
        user.type("djcena", "123456789").press("TAB");
        if (c.nineDigitsFit)
            EXPECT_EQ(user.text("djcena"), "123 456 789,00");
        else
            user.sees("Číslo se do pole nevejde");
        leave();
    }
}

// The discount's mask 9999.99 and its first value 0.
TEST_F(ItemWindowBoxes, TheDiscountStartsAtNoneAndTakesFourDigits) {
    newItem("FREE");
    EXPECT_EQ(user.page("Cena").text("sleva"), "0,00");
    user.type("sleva", "9999,99").press("TAB");
    EXPECT_EQ(user.text("sleva"), "9999,99");
    user.type("sleva", "10000").press("TAB").sees("Číslo se do pole nevejde");
}

TEST_F(ItemWindowBoxes, UnderEditdjcenuTheUnitPriceCannotBeTyped) {
    shell.set("EDITDJCENU", true, {.module = "FV"});
    newItem("FREE");
    EXPECT_FALSE(user.page("Cena").isEnabled("djcena"));
    leave();
    shell.set("EDITDJCENU", false, {.module = "FV"});
    newItem("FREE");
    EXPECT_TRUE(user.page("Cena").isEnabled("djcena"));
}

// A description that no goods have is refused with POLOZKY 23 each time it is typed, after the goods list is
// offered, and the item keeps no code; an empty one is told POLOZKY 22 and let go.
TEST_F(ItemWindowBoxes, ADescriptionFindsGoodsOrIsRefusedEachTime) {
    newItem("");
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        user.type("popis", "Nic takového").press("TAB");
        if (user.title() == "Číselník zboží")
            user.click("Zavřít");
        EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 23)));
        EXPECT_EQ(user.focus(), "popis");
        EXPECT_EQ(user.text("kod"), "");
    }
    user.type("popis", "").press("TAB");
    EXPECT_EQ(user.notices().last(), messageText("POLOZKY", 22));
    EXPECT_NE(user.focus(), "popis");
}

// Worked by hand: under UPRAVADCEN the total without VAT can be typed: one piece of the long code at 500;
// -1000 is of the other sign than the quantity (POLOZKY 18) and refused each time; 1000 keeps the base, adds
// 21 % VAT, 210.00, to 1 210.00, and gives back the unit price 1 000.00.
TEST_F(ItemWindowBoxes, UnderUpravadcenTheBaseIsTypedAndThePriceFollows) {
    shell.set("UPRAVADCEN", true, {.module = "FV"});
    newItem(longCode).page("Cena");
    ASSERT_TRUE(user.isEnabled("dcenabez"));
    EXPECT_EQ(user.text("dcenabez"), "500,00");
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        user.type("dcenabez", "-1000").press("TAB");
        EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 18)));
        EXPECT_EQ(user.focus(), "dcenabez");
    }
    user.type("dcenabez", "1000").press("TAB");
    EXPECT_EQ(user.text("dcena"), "1 210,00");
    EXPECT_EQ(user.text("dcenadph"), "210,00");
    EXPECT_EQ(user.text("djcena"), "1 000,00");
}

TEST_F(ItemWindowBoxes, WithoutUpravadcenTheBaseIsOnlyShown) {
    newItem(longCode).page("Cena");
    EXPECT_FALSE(user.isEnabled("dcenabez"));
}

// After the item window opened another user priced the goods at 600 in place of 500: the code typed then
// gets 600.
TEST_F(ItemWindowBoxes, GoodsChangedMeanwhileComeAsTheyAreNow) {
    newItem("");
    Cursor prices = books->unit("FV").open(skcsci::table);
    for (bool more = prices.top(); more; more = prices.next())
        if (QString(prices[price_list_fields::kod]).trimmed() == longCode)
            prices.update({{price_list_fields::cena1, 600}});
    user.type("kod", longCode).press("TAB");
    EXPECT_EQ(user.page("Cena").text("djcena"), "600,00");
}

// Under ZMENUCCENU the amounts in the accounting currency show only beside a foreign currency: an invoice in
// crowns has none of them.
TEST_F(ItemWindowBoxes, TheAccountingAmountsStayHiddenInTheHomeCurrency) {
    shell.set("ZMENUCCENU", true, {.module = "FV"});
    newItem(longCode);
    for (const char* page : {"Cena", "Ostatní"}) {
        user.page(page);
        EXPECT_FALSE(user.isVisible("cenabez")) << page;
        EXPECT_FALSE(user.isVisible("cenadph")) << page;
    }
}

// A free item (NE) has no location and no code list: its location and the list button cannot be entered;
// its code is any text but not none (POLOZKY 22).
TEST_F(ItemWindowBoxes, AFreeItemHasNoLocationAndAnyCodeButNone) {
    newItem("").pick("typ", "NE").press("TAB");
    EXPECT_FALSE(user.isEnabled("lokace") && !user.isReadOnly("lokace"));
    user.type("kod", "").press("TAB");
    EXPECT_EQ(user.notices().last(), messageText("POLOZKY", 22));
    EXPECT_EQ(user.focus(), "kod");
    user.type("kod", "DOPRAVA TAM").press("TAB");
    EXPECT_NE(user.focus(), "kod");
    EXPECT_NE(user.focus(), "cisel") << "the list button is not entered for a free item";
}

// The location list of a goods item leaves out a location closed by stock-taking and one kept in an external
// file.
TEST_F(ItemWindowBoxes, TheLocationsOfferedAreThoseOpenForGoods) {
    books->addLocation("02");
    books->addLocation("03", {{skjelo::uzzamek, "X"}});
    books->addLocation("04", {{skjelo::exsoubor, "EXTERNI"}});
    newItem("FREE").click("lokace");
    QStringList offered;
    for (const QStringList& row : user.rows("lokace"))
        offered << row.value(0).trimmed();
    EXPECT_TRUE(offered.contains("01"));
    EXPECT_TRUE(offered.contains("02"));
    EXPECT_FALSE(offered.contains("03")) << "closed by stock-taking";
    EXPECT_FALSE(offered.contains("04")) << "kept in an external file";
}

} // namespace
} // namespace tavelorn
