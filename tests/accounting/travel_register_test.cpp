/*
 * Drives the travel register as a user would and compares its lists, linked pages and messages
 * with orders stored beforehand. The fixture saves one order with a trip to SK for 1800, and its
 * number leads the tests back to that order. Tests that need other data change the stored order or
 * pay it first and open the register afterwards, so the window starts from the finished state.
 * Expected columns therefore depend on the fixture's single order.
 */
#include "accounting/module.h"
#include "accounting/travel/travel_order_saving.h"
#include "codelists/module.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_operations.h"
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
        addTrip(doc, "SK", 1800);
        // EXPECT is used because an ASSERT cannot return from a constructor; a failed save is
        // reported, but the test body still runs.
        EXPECT_TRUE(travelOrderSaving().save(doc).complete());
        order = doc.number();
    }

    // Adds a trip from 2 to 3 March to the document in memory only, so the caller must save
    // afterwards. Price and total are the same amount at rate 1, which lets a test expect that
    // amount unchanged in the postings: 700 here shows as 700,00 there.
    static void addTrip(EditedDocument& doc, const QString& country, Decimal amount) {
        Record trip = doc.items().newRecord();
        trip.set(uccppl::cislouc, doc.nextItemKey())
            .set(uccppl::typ, "UB")
            .set(uccppl::zeme, country)
            .set(uccppl::pocdat, Date(2026, 3, 2))
            .set(uccppl::cildat, Date(2026, 3, 3))
            .set(uccppl::mena, "Kč")
            .set(uccppl::kurzmn, 1)
            .set(uccppl::dcena, amount)
            .set(uccppl::cena, amount)
            .set(uccppl::protiucet, "512");
        doc.addItem(trip);
    }

    /// The stored order, as its window edits it.
    EditedDocument stored() {
        // The order is found by the number kept from the constructor, and loadCopies() comes after
        // the data is read, where a new order calls newCopies() instead.
        EditedDocument doc(firm.unit("CP"));
        EXPECT_TRUE(nactidata(doc, order));
        doc.loadCopies();
        return doc;
    }

    // Members are built in the order they are declared, and books takes its database from firm, so
    // firm must stay above it.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(TravelRegister, ListsTheOrdersWithTheirTripsAndOffersTheTravelLists) {
    user.start([] { GENMODUL("CP"); });
    // IsSupersetOf lets the register have further columns, while ElementsAre below demands exactly
    // these values in this order.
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
    // The refused save must keep the window and the typed purpose, since the same order is
    // completed and saved below and then listed under that purpose.
    user.type("popis", "Veletrh v Brně").click("Uložit").sees("Vyplňte partnera").click("OK");
    user.page("Cestující").type("prkod", "NIKDO").press("ENTER");
    EXPECT_EQ(user.title(), "Obchodní partneři") << "an unknown traveller is chosen from the partners";
    user.click("Zavřít");
    user.type("prkod", "ALFA").press("ENTER");
    EXPECT_FALSE(user.text("nazev").isEmpty()) << "the traveller's name comes from the partner";
    user.click("Uložit").sees("uložen").click("OK");
    EXPECT_THAT(user.column("doklady", "Účel cesty"), ElementsAre("Jednání v Bratislavě", "Veletrh v Brně"));
}

// Worked by hand: a trip to AT of 700 is added and the first trip, to SK, cancelled; the order's pages then
// show the AT trip alone and the postings of its 700 alone (333 Cr 700, 512 Dr 700), for the cancelled trip's
// lines are cancelled too; paid 500 from the bank, its payments are that payment and its own line.
TEST_F(TravelRegister, ACancelledTripAndItsPostingsLeaveThePages) {
    {
        EditedDocument doc = stored();
        addTrip(doc, "AT", 700);
        ASSERT_TRUE(travelOrderSaving().save(doc).complete());
    }
    {
        // The order is loaded afresh, so the cancellation works on both saved trips, SK for 1800
        // and AT for 700. The country is checked before delpol() so that a changed order of rows
        // cannot cancel the wrong trip unnoticed.
        EditedDocument doc = stored();
        ASSERT_TRUE(doc.items().top());
        ASSERT_EQ(doc.items()[uccppl::zeme], "SK");
        ASSERT_TRUE(delpol(doc, {.confirm = false, .offerAll = false}));
        ASSERT_TRUE(travelOrderSaving().save(doc).complete());
    }
    books.pay(order, {.amount = 500});
    user.start([] { GENMODUL("CP"); });
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + order.text());
    EXPECT_THAT(user.column("cesty", "Země"), ElementsAre("AT"));
    user.page("Kontace");
    EXPECT_THAT(user.column("kontace", "Účet"), ElementsAre("333", "512"));
    // Read row by row with the accounts above: 333 has 700,00 on the credit side, and 512 has 0,00
    // there because its 700 is a debit.
    EXPECT_THAT(user.column("kontace", "Dal"), ElementsAre("700,00", "0,00"));
    user.page("Platby dokladu " + order.text());
    const QStringList payments = user.column("platby", "Doklad");
    // The size must be asserted first, as the lines below index both entries.
    ASSERT_EQ(payments.size(), 2);
    EXPECT_TRUE(payments[0].startsWith("BA01")) << payments[0].toStdString();
    EXPECT_EQ(payments[1], order.text())
        << "the payment of 500 and the order's own line, by date and then by document";
    EXPECT_THAT(user.column("platby", "Má dáti"), ElementsAre("500,00", "0,00"));
}

// The range of numbers is of the travel orders' own numbers, which no document carries.
TEST_F(TravelRegister, TheNumberRangeFindsTheOrdersOwnNumber) {
    Cursor orders = firm.unit("CP").open(uccpri::table, "doklad");
    ASSERT_TRUE(orders.seek(order));
    // The order's own number is read from its stored header, without decimals, and typed as both
    // ends of the range, so the range spans that one number.
    const QString number = orders[uccpri::cislodokl].toString(0);
    user.start([] { GENMODUL("CP"); }).check("icislo");
    user.type("odcisla", number).type("docisla", number).press("TAB");
    EXPECT_THAT(user.column("doklady", "Účel cesty"), ElementsAre("Jednání v Bratislavě"));
}

// An order of 2 March is outside a year from 1 January 2027: the list is empty and so is what it links.
TEST_F(TravelRegister, AnEmptyListLinksNothing) {
    user.start([] { GENMODUL("CP"); }).check("idatum");
    user.type("oddata", "01.01.2027").type("dodata", "31.12.2027").press("TAB");
    EXPECT_TRUE(user.rows("doklady").empty());
    // With no order to link, the heading stands without a number, where a listed order would add
    // its own after a space.
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu");
    EXPECT_TRUE(user.rows("cesty").empty());
}

} // namespace
} // namespace tavelorn
