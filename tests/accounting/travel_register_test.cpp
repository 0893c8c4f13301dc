#include "accounting/module.h"
#include "accounting/travel/travel_order_saving.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

struct TravelRegister : testing::Test {
    TravelRegister() {
        books.on(Date(2026, 3, 2));
        const Unit unit = firm.unit("CP");
        EditedDocument doc(unit);
        doc.newCopies();
        doc.header()
            .set(uccpri::prno, unit.partnerUnit())
            .set(uccpri::prkod, "ALFA")
            .set(uccpri::popis, "Jednání v Bratislavě")
            .set(uccpri::mena, "Kč")
            .set(uccpri::kurzmn, 1)
            .set(uccpri::vystdat, Date(2026, 3, 2))
            .set(uccpri::phdat, Date(2026, 3, 2));
        Record trip = doc.items().newRecord();
        trip.set(uccppl::cislouc, doc.nextItemKey())
            .set(uccppl::typ, "UB")
            .set(uccppl::zeme, "SK")
            .set(uccppl::pocdat, Date(2026, 3, 2))
            .set(uccppl::cildat, Date(2026, 3, 3))
            .set(uccppl::mena, "Kč")
            .set(uccppl::kurzmn, 1)
            .set(uccppl::dcena, 1800)
            .set(uccppl::cena, 1800)
            .set(uccppl::protiucet, "512");
        doc.addItem(trip);
        EXPECT_TRUE(travelOrderSaving().save(doc).complete());
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(TravelRegister, ListsTheOrdersWithTheirTripsAndOffersTheTravelLists) {
    user.start([] { GENMODUL("CP"); });
    EXPECT_THAT(user.headers("doklady"), IsSupersetOf({"Cestující", "Účel cesty", "Náhrady", "Záloha"}));
    EXPECT_THAT(user.column("doklady", "Účel cesty"), ElementsAre("Jednání v Bratislavě"));
    EXPECT_THAT(user.column("cesty", "Země"), ElementsAre("SK"));
    user.click("Číselníky");
    EXPECT_THAT(user.menu(), IsSupersetOf({"Typy cestovních náhrad", "Tuzemské cestovní náhrady",
                                           "Zahraniční cestovní náhrady", "Země"}));
    user.press("ESCAPE");
}

TEST_F(TravelRegister, ANewOrderNeedsItsTravellerAndIsSavedFromTheRegister) {
    user.start([] { GENMODUL("CP"); }).click("Nový doklad");
    user.type("popis", "Veletrh v Brně").click("Uložit").sees("Vyplňte partnera").click("OK");
    user.page("Cestující").type("prkod", "NIKDO").press("ENTER").sees("není v seznamu").click("OK");
    user.type("prkod", "ALFA").press("ENTER");
    EXPECT_FALSE(user.text("nazev").isEmpty()) << "the traveller's name comes from the partner";
    user.click("Uložit").sees("uložen").click("OK");
    EXPECT_THAT(user.column("doklady", "Účel cesty"), ElementsAre("Jednání v Bratislavě", "Veletrh v Brně"));
}

} // namespace
} // namespace tavelorn
