// Two business trips of a new firm's employee, settled by keyboard through the travel order and its item
// window: two days at home by the employee's own car, and two days in Slovakia, with a meal given free on
// each day. Each order pays out its advance through the cash desk before the trip; the settlement leaves the
// rest open on the order's account.

#include "consistency/consistency.h"
#include "handles/sypohb.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "rules/keys/document_keys.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TravelOrderStory : public testing::Test {
protected:
    TravelOrderStory() {
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addRate("EUR", Date(2026, 3, 1), 25);
    }

    void reach(const QString& field) { user.tabTo(field); }

    void fill(const QString& field, const QString& text) { user.retype(field, text).press("TAB"); }

    void alt(const QString& caption) { user.pressAccessKey(caption); }

    /// A new travel order of ALFA with its purpose and the advance paid out.
    void newOrder(const QString& purpose, const QString& advance) {
        user.choose("Finance", "Cestovní příkazy");
        alt("Nový doklad");
        fill("popis", purpose);
        user.page("Cestující");
        fill("prkod", "ALFA");
        user.page("Vyúčtování");
        fill("devzaloha", advance);
    }

    /// The meals of a trip: its times, the free meals of each day, and the country where it is abroad.
    void meals(const QString& from, const QString& at, const QString& to, const QString& until,
               const QString& freeMeals, const QString& country = {}) {
        EXPECT_EQ(user.text("typ"), "Stravné") << "a new item starts as the preferred type";
        fill("pocdat", from);
        fill("pochod", at);
        fill("cildat", to);
        fill("cilhod", until);
        if (!country.isEmpty())
            user.pick("zeme", country);
        fill("jidla", freeMeals);
    }

    DocumentNumber saveOrder() {
        alt("Uložit");
        user.sees("uložen").press("ESC");
        Cursor headers = openHeaders(books->unit("CP"));
        headers.seekLast(Prefix{"CP01"});
        return headers[sypohb::doklad];
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand, at the shipped home rates valid on 2 March 2026 (meals 140 / 212 / 333 Kč, 95 octane petrol
// 35.80 Kč a litre, 5.80 Kč a km of a car) and the private car of 6.5 l per 100 km:
//   meals from 2 March 7:00 to 3 March 17:00: 17 hours and 17 hours, each 12 to 18 hours at 212, with lunch
//   given free each day, which takes 35 %: 2 × 137.80 = 275.60;
//   the car for 120 km: 6.5 × 35.80 × 120 / 100 + 5.80 × 120 = 279.24 + 696 = 975.24, rounded to 975;
//   the order: 275.60 + 975 = 1,250.60 on 512 against 333, less the advance of 1,000: 250.60 still to pay.
TEST_F(TravelOrderStory, ATwoDayTripAtHomeByOwnCar) {
    newOrder("Jednání v Brně", "1000");
    alt("Vlož");
    EXPECT_EQ(user.title(), "Detail položky cestovního příkazu");
    meals("02.03.2026", "7", "03.03.2026", "17", "1");
    EXPECT_EQ(user.text("stravne"), "275,60");
    alt("Ulož");

    user.pick("typ", "Jízdné a doprava").press("TAB");
    user.pick("doprava", "OSOBNI").press("TAB");
    EXPECT_EQ(user.text("zalitr"), "35,800") << "the fuel price of the rates valid at the settlement";
    fill("ujeto", "120");
    EXPECT_EQ(user.text("dcena"), "975,00");
    fill("trasa", "Praha - Brno - Praha");
    alt("Ulož");
    user.pick("typ", "Jízdné a doprava").press("TAB");
    EXPECT_EQ(user.text("doprava"), "") << "the next item starts without a vehicle";
    EXPECT_FALSE(user.isEnabled("ujeto"));
    alt("Skončit");
    EXPECT_EQ(user.text("celkcena"), "1 250,60");
    const DocumentNumber order = saveOrder();

    EXPECT_EQ(books->header(order)[sypohb::devcastka], 1250.6_d);
    EXPECT_EQ(books->balance("512"), 1250.6_d);
    EXPECT_EQ(books->balance("333"), -1250.6_d);
    books->pay(order, {.amount = 1000, .module = "PO"});
    EXPECT_EQ(books->openRest(order), 250.6_d) << "the advance is offset against the compensation";
    EXPECT_EQ(books->balance("333"), -250.6_d);
    expectSoundBooks("after the home trip");
}

// Worked by hand: Slovakia pays 45 EUR a day (the shipped row of 2025, still valid in March 2026) at 25 Kč:
//   from 10 March 6:00 to 11 March 20:00: 18 hours, over 12 up to 18 and so two thirds, 30 EUR, and 20 hours,
//   over 18 and so whole, 45 EUR; breakfast given free each day takes 35 % of the first and 25 % of the
//   second: 19.50 + 33.75 = 53.25 EUR, 1,331.25 Kč;
//   the car to the border and back, 200 km: 6.5 × 35.80 × 200 / 100 + 5.80 × 200 = 465.40 + 1,160 =
//   1,625.40, rounded to 1,625 Kč;
//   the order in Kč: 1,331.25 + 1,625 = 2,956.25 on 512 against 333, less the advance of 2,500: 456.25 to
//   pay.
TEST_F(TravelOrderStory, ATwoDayTripAbroadWithTheAllowanceInEuro) {
    books->on(Date(2026, 3, 10));
    newOrder("Veletrh v Bratislavě", "2500");
    alt("Vlož");
    meals("10.03.2026", "6", "11.03.2026", "20", "1", "SK");
    EXPECT_EQ(user.text("mena"), "EUR");
    EXPECT_EQ(user.text("kurzmn"), "25,000");
    EXPECT_EQ(user.text("stravne"), "53,25");
    alt("Ulož");

    user.pick("typ", "Jízdné a doprava").press("TAB");
    user.pick("doprava", "OSOBNI").press("TAB");
    fill("ujeto", "200");
    fill("trasa", "Praha - Bratislava - Praha");
    alt("Ulož");
    alt("Skončit");
    const DocumentNumber order = saveOrder();

    QStringList stored;
    for (const Record& row : books->unit("CP").open(uccppl::table, "cislouc").startingWith(order))
        stored << QString("%1 %2 %3")
                      .arg(row[uccppl::mena], row[uccppl::dcena].toString(), row[uccppl::cena].toString());
    EXPECT_THAT(stored, ElementsAre("EUR 53.25 1331.25", "Kč 1625 1625"));
    EXPECT_EQ(books->header(order)[sypohb::devcastka], 2956.25_d);
    EXPECT_EQ(books->balance("512"), 2956.25_d);
    books->pay(order, {.amount = 2500, .module = "PO"});
    EXPECT_EQ(books->openRest(order), 456.25_d);
    EXPECT_EQ(books->balance("333"), -456.25_d);
    expectSoundBooks("after the trip abroad");
}

} // namespace
} // namespace tavelorn
