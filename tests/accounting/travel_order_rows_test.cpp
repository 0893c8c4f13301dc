// The travel order's window: a traveller who is not in the list, the numbering and requirements of its unit,
// an item without a traveller, the rate shown only for a foreign currency, and a traveller without a project.

#include "accounting/module.h"
#include "codelists/module.h"
#include "core/messages.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/uccpri.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct TravelOrderRows : testing::Test {
    TravelOrderRows() {
        books.on(Date(2026, 3, 2));
        books.addRate("EUR", Date(2026, 3, 1), 25);
        books.addPartner("GAMA", {{obprtn::nazev, "Gama s.r.o."}});
    }
    User& newOrder() {
        return user.start([] { GENMODUL("CP"); }).click("Nový doklad");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

// A code that the partner list lacks opens the list of the order's partner unit on it, tells the user to
// wait, and takes back what is chosen there.
TEST_F(TravelOrderRows, AnUnknownTravellerOpensThePartnerList) {
    newOrder().page("Cestující").type("prkod", "GAM").press("TAB");
    EXPECT_EQ(user.title(), "Obchodní partneři");
    EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 66)));
    user.pick("polozky", "GAMA").click("Vybrat");
    EXPECT_EQ(user.text("prkod"), "GAMA");
    EXPECT_EQ(user.text("nazev"), "Gama s.r.o.");
}

// The traveller's code is ten capitals, the name and street seventy characters, the town thirty, the
// postcode ten; the person responsible fifteen.
TEST_F(TravelOrderRows, TheOrdersBoxesTakeTheirWidths) {
    newOrder().page("Cestující");
    expectBoxesTakeTheirWidths(user, {{"nazev", 70, QString(70, u'n')},
                                      {"ulice", 70, QString(70, u'u')},
                                      {"mesto", 30, QString(30, u'm')},
                                      {"psc", 10, "1100012345"}});
    user.page("Ostatní");
    expectBoxesTakeTheirWidths(user, {{"zodpoved", 15, QString(15, u'z')}});
}

// A traveller refused as unknown, typed back and saved at once, is never stored.
TEST_F(TravelOrderRows, ARefusedTravellerIsNotStored) {
    newOrder().page("Cestující");
    const QString order = user.title();
    for (int attempt = 0; attempt < 2; ++attempt) {
        user.type("prkod", "NIKDO").press("TAB");
        while (user.isAsked(""))
            user.click("OK");
        if (user.title() != order) // the partner list, left without a choice
            user.closeWindow();
    }
    user.type("prkod", "NIKDO").click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    for (const Record& order : openTable(uccpri::table, "doklad").all())
        EXPECT_NE(order[uccpri::prkod], "NIKDO");
}

// A unit without a currency gives its orders the currency of its accounting unit; a unit with its own
// keeps it when the traveller's card names another.
TEST_F(TravelOrderRows, TheCurrencyIsTheUnitsOrElseItsAccountingUnits) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("CP", "01"));
    const QString set = units[syjedn::ucno];
    ASSERT_TRUE(units.seek("UC", set));
    const QString accounting = units[syjedn::mena];
    ASSERT_FALSE(accounting.isEmpty());
    books.addPartner("DELTA", {{obprtn::nazev, "Delta"}, {obprtn::mena, "EUR"}});

    books.changeUnit("CP", {{syjedn::mena, QString()}});
    newOrder().page("Vyúčtování");
    EXPECT_EQ(user.text("mena"), accounting);
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    books.changeUnit("CP", {{syjedn::mena, accounting}});
    newOrder().page("Cestující").type("prkod", "DELTA").press("TAB");
    EXPECT_EQ(user.page("Vyúčtování").text("mena"), accounting) << "the unit's own currency stays";
}

// A unit without a cost centre gives its orders the user's cost centre of the books.
TEST_F(TravelOrderRows, TheCostCentreIsTheUnitsOrElseTheUsers) {
    firm.unit("UC").open(ucstre::table).insert({{ucstre::stredisko, "DILN"}, {ucstre::popis, "Dílna"}});
    books.changeUnit("CP", {{syjedn::stredisko, QString()}});
    grantOffered(firm, "STREDISKO", QString("DILN"), {"UC"});
    newOrder().page("Ostatní");
    EXPECT_EQ(user.text("stredisko"), "DILN");
}

// The advance takes nine digits and two decimals.
TEST_F(TravelOrderRows, TheAdvanceTakesItsLargest) {
    newOrder().page("Cestující").type("prkod", "GAMA").press("TAB");
    user.page("Vyúčtování").type("devzaloha", "999999999,99").press("TAB");
    EXPECT_NE(user.focus(), "devzaloha");
    user.click("Uložit").sees("uložen").click("OK");
    Cursor orders = openTable(uccpri::table, "doklad");
    ASSERT_TRUE(orders.top());
    EXPECT_EQ(orders[uccpri::devzaloha], 999999999.99_d);
}

// A unit that numbers its orders in the window refuses one without a number; a unit that requires a
// project refuses an order without one.
TEST_F(TravelOrderRows, TheUnitsNumberingAndProjectAreRequired) {
    books.changeUnit("CP", {{syjedn::autocislod, true}, {syjedn::dident, 41}});
    newOrder().type("cislodokl", "0").page("Cestující").type("prkod", "GAMA").press("TAB");
    user.click("Uložit").sees(messageText("ULOZENI", 6)).click("OK");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    books.changeUnit("CP", {{syjedn::autocislod, false}, {syjedn::povproj, true}, {syjedn::projekt, ""}});
    newOrder().page("Cestující").type("prkod", "GAMA").press("TAB");
    user.page("Ostatní").type("projekt", "").press("TAB");
    user.click("Uložit").sees(messageText("ULOZENI", 11)).click("OK");
    EXPECT_FALSE(openTable(uccpri::table, "doklad").top()) << "nothing saved";
}

// No item is added before the traveller is named.
TEST_F(TravelOrderRows, AnItemWaitsForTheTraveller) {
    newOrder();
    const QString title = user.title();
    user.click("Vlož").sees(messageText("DOKLAD", 4)).click("OK");
    EXPECT_EQ(user.title(), title);
}

// The rate to the accounting currency is shown only for another currency.
TEST_F(TravelOrderRows, TheRateShowsOnlyForAnotherCurrency) {
    newOrder().page("Vyúčtování");
    EXPECT_FALSE(user.isVisible("kurzmn"));
    user.pick("mena", "EUR").press("TAB");
    EXPECT_TRUE(user.isVisible("kurzmn"));
}

// A traveller whose card names no project clears the project that the unit gave the order.
TEST_F(TravelOrderRows, ATravellerWithoutAProjectClearsTheOrders) {
    openTable(ucproj::table, "projekt").insert({{ucproj::projekt, "STAVBA"}, {ucproj::popis, "Stavba"}});
    books.changeUnit("CP", {{syjedn::projekt, "STAVBA"}});
    newOrder().page("Ostatní");
    EXPECT_EQ(user.text("projekt"), "STAVBA");
    user.page("Cestující").type("prkod", "GAMA").press("TAB");
    EXPECT_EQ(user.page("Ostatní").text("projekt"), "");
}

} // namespace
} // namespace tavelorn
