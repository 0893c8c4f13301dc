/*
 * Checks how travel allowances are worked out: meal allowances at home and abroad, the transport
 * rates and compensation for a vehicle, and the re-rating of items that share a day. The base
 * fixture replaces the stored rates with rows of its own, so each expected amount follows from
 * numbers in the fixture. The table-driven tests pass trips and vehicles straight to the
 * functions. The derived fixture fills a set of order items, has them re-rated in place and
 * compares them as lines of text.
 */
#include "accounting/travel/allowances.h"
#include "core/writes/working_copy.h"
#include "handles/uccpdo.h"
#include "handles/uccpn1.h"
#include "handles/uccpna.h"
#include "handles/uccppl.h"
#include "handles/uccptp.h"
#include "handles/uckurz.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// Falls after the 2026 rows and the exchange rate of 1 March but before Austria's row of 2027, so
// it decides which rows are in force.
const Date settled(2026, 3, 15);

struct TravelRates : testing::Test {
    TestFirm firm;
    Unit unit = firm.unit("CP");

    TravelRates() {
        Cursor home = unit.open(uccpna::table, "datum");
        Cursor abroad = unit.open(uccpn1::table, "zeme");
        // Rows already in the tables have to go first: the cases for Poland, for Austria and for a
        // settlement in 2024 depend on no other row being found.
        for (Cursor* shipped : {&home, &abroad}) {
            while (shipped->top())
                shipped->remove();
        }
        // The tiny amounts of the older row make it obvious when a settlement in 2025 picked it:
        // five hours then earn 2 instead of 140.
        home.insert({{uccpna::datum, Date(2025, 1, 1)},
                     {uccpna::strav1, 1},
                     {uccpna::strav2, 2},
                     {uccpna::strav3, 3},
                     {uccpna::strav4, 4}});
        // The four meal amounts serve under 5 hours, 5 to 12, up to 18 and beyond. Every fuel
        // price and basic rate differs, so a wrong choice of column shows in the result.
        home.insert({{uccpna::datum, Date(2026, 1, 1)},
                     {uccpna::strav1, 10},
                     {uccpna::strav2, 140},
                     {uccpna::strav3, 212},
                     {uccpna::strav4, 333},
                     {uccpna::phm1, 31.1_d},
                     {uccpna::phm2, 32.2_d},
                     {uccpna::phm3, 33.3_d},
                     {uccpna::phm4, 34.4_d},
                     {uccpna::phm5, 35.5_d},
                     {uccpna::typ1, 5.8_d},
                     {uccpna::typ2, 1.5_d}});
        // Each foreign row is in euros, so a currency still at "Kč" after a call shows that no row
        // was used.
        const auto foreign = [&](const QString& country, Date from, Decimal daily) {
            abroad.insert({{uccpn1::zeme, country},
                           {uccpn1::datum, from},
                           {uccpn1::mena, "EUR"},
                           {uccpn1::nahrada, daily}});
        };
        foreign("DE", Date(2025, 1, 1), 40);
        foreign("DE", Date(2026, 1, 1), 45);
        foreign("SK", Date(2026, 1, 1), 60);
        foreign("AT", Date(2027, 1, 1), 50);
        unit.open(uckurz::table, "kurz")
            .insert({{uckurz::mena, "EUR"},
                     {uckurz::datum, Date(2026, 3, 1)},
                     {uckurz::jednotka, 1},
                     {uckurz::stred, 24.5_d}});
    }

    // The currency is both input and output: a foreign row overwrites it, while a trip at home or
    // to a country without rows leaves it as passed.
    Decimal allowance(const QString& country, TripTimes trip, Date settlement, QString& currency) {
        return VRATSTRAVNE(unit, trip.start, trip.startHour, trip.end, trip.endHour, settlement, country,
                           currency, trip.meals);
    }
};

// The settlement date, not the day of the trip, picks the row. A trip of several days adds its
// first day, its last day and the whole days between: from 10:00 to 8:00 three days later Germany
// gives 30 + 2 × 45 + 15 = 135. A last day of no hours still earns the lowest amount at home,
// hence 333 + 10 + 333, but a foreign day of no hours earns 0. A settlement before all rows gives
// 0 at home, whereas abroad a later row is taken.
TEST_F(TravelRates, MealAllowancesGradeEachDayByItsHours) {
    const Date day(2026, 3, 2);
    const struct {
        QString country;
        TripTimes trip;
        Date settlement;
        Decimal expected;
        QString currency; // what the currency "Kč" becomes
    } cases[] = {
        {"", {day, 8, day, 12}, settled, 10, "Kč"},  // 4 hours
        {"", {day, 8, day, 13}, settled, 140, "Kč"}, // 5 hours
        {"", {day, 6, day, 18}, settled, 140, "Kč"}, // 12 hours
        {"", {day, 6, day, 24}, settled, 212, "Kč"}, // 18 hours
        {"", {day, 5, day, 24}, settled, 333, "Kč"}, // 19 hours
        {"", {day, 0, day + 2, 0}, settled, 333 + 10 + 333, "Kč"},
        {"", {day, 8, day, 13}, Date(2025, 6, 1), 2, "Kč"},
        {"", {day, 8, day, 13}, Date(2024, 6, 1), 0, "Kč"},
        // Abroad a day earns a third of the rate from 1 to 12 hours, two thirds to 18 hours, all of it
        // beyond.
        {"DE", {day, 8, day, 8}, settled, 0, "EUR"},                 // no hour
        {"DE", {day, 8, day, 9}, settled, 15, "EUR"},                // 1 hour: a third of 45
        {"DE", {day, 8, day, 20}, settled, 15, "EUR"},               // 12 hours: still a third
        {"DE", {day, 7, day, 20}, settled, 30, "EUR"},               // 13 hours: two thirds
        {"DE", {day, 6, day, 24}, settled, 30, "EUR"},               // 18 hours: still two thirds
        {"DE", {day, 5, day, 24}, settled, 45, "EUR"},               // 19 hours: whole
        {"DE", {day, 20, day + 1, 10}, settled, 15 + 15, "EUR"},     // 4 hours and 10 hours
        {"DE", {day, 10, day + 3, 8}, settled, 30 + 90 + 15, "EUR"}, // 14 hours, two days, 8 hours
        {"DE",
         {day, 7, day, 20},
         Date(2025, 6, 1),
         Decimal(40) * 2 / 3,
         "EUR"},                                       // two thirds of the older rate
        {"AT", {day, 5, day, 24}, settled, 50, "EUR"}, // only later rows: the latest
        {"PL", {day, 5, day, 24}, settled, 0, "Kč"},   // no rows
        // Free meals a day: each takes its share of the day's allowance, down to nothing.
        {"", {day, 8, day, 13, 1}, settled, 42, "Kč"},              // 140 less 70 %
        {"", {day, 8, day, 13, 2}, settled, 0, "Kč"},               // no more than all of it
        {"", {day, 6, day, 24, 2}, settled, 63.6_d, "Kč"},          // 212 less 2 × 35 %
        {"", {day, 0, day + 1, 24, 3}, settled, 2 * 83.25_d, "Kč"}, // 333 less 3 × 25 % on each day
        {"DE", {day, 5, day, 24, 1}, settled, 33.75_d, "EUR"},      // 45 less 25 %
        {"DE", {day, 7, day, 20, 1}, settled, 19.5_d, "EUR"},       // 30 less 35 %
        {"DE", {day, 8, day, 20, 1}, settled, 4.5_d, "EUR"},        // 15 less 70 %
    };
    for (const auto& each : cases) {
        // Set anew for each case, because the call may have left "EUR" from the one before.
        QString currency = "Kč";
        EXPECT_EQ(allowance(each.country, each.trip, each.settlement, currency), each.expected)
            << each.country.toStdString() << " " << each.trip.startHour << "-" << each.trip.endHour;
        EXPECT_EQ(currency, each.currency);
    }
}

TEST_F(TravelRates, TransportPaysFuelAndTheBasicRateOfAPrivateVehicle) {
    // The record is only filled and handed over, never inserted by the test.
    const auto vehicle = [&](int kind, int body, int fuel) {
        return unit.open(uccpdo::table)
            .newRecord()
            .set(uccpdo::typdopr, kind)
            .set(uccpdo::typvozu, body)
            .set(uccpdo::typphm, fuel);
    };
    // Joins both rates into one text, so a single comparison covers the pair.
    const auto rates = [&](const Record& car, Date settlement) {
        const TransportRates found = transportRates(unit, car, settlement);
        return QString("%1 %2").arg(found.basicRate.toString(), found.fuelPrice.toString());
    };
    // Body 1 takes the basic rate 5.8 and fuel 3 the third price, 33.3. Kind 2 gets neither rate,
    // and neither does a settlement older than every home row.
    EXPECT_EQ(rates(vehicle(1, 1, 3), settled), "5.8 33.3");
    EXPECT_EQ(rates(vehicle(1, 2, 5), settled), "1.5 35.5");
    EXPECT_EQ(rates(vehicle(2, 1, 3), settled), "0 0");
    EXPECT_EQ(rates(vehicle(1, 1, 3), Date(2024, 6, 1)), "0 0");

    const auto rounded = [&](const QString& mode, Decimal places) {
        return unit.open(uccptp::table).newRecord().set(uccptp::zpzaok, mode).set(uccptp::plm, places);
    };
    // 6.5 × 30 × 100 / 100 = 195 for fuel plus 4 × 100 = 400 at the basic rate.
    EXPECT_EQ(transportCompensation(6.5_d, 30, 100, 4, rounded("R", 0)), 595);
    // 6.5 × 31.10 × 57 / 100 + 5.80 × 57 = 445.8255
    EXPECT_EQ(transportCompensation(6.5_d, 31.1_d, 57, 5.8_d, rounded("N", -1)), 450);
    // The same 445.8255 becomes 445 here, the nearest multiple of five; rounding to whole numbers
    // or to halves would give 446.
    EXPECT_EQ(transportCompensation(6.5_d, 31.1_d, 57, 5.8_d, rounded("R", 0.5_d)), 445);
    EXPECT_EQ(transportCompensation(6.5_d, 31.1_d, 57, 5.8_d, rounded("R", 2)), 445.83_d);
}

struct OneDayAllowances : TravelRates {
    // Ordered by the item number, so the items are read back in the order in which the test added
    // them.
    Cursor items = MkDoc(unit.open(uccppl::table), Order{"cislouc"});
    int count = 0;

    // Every item starts at 999 in "Kč", so one that the re-rating skips reads "Kč 999 0" without
    // the mark. Padding the counter with zeros keeps the text order of the numbers equal to the
    // order of insertion.
    void item(const QString& country, TripTimes trip, const QString& type = "ST", bool cancelled = false) {
        items.insert({{uccppl::cislouc, QString("CP0000000001%1").arg(++count, 8, 10, QChar('0'))},
                      {uccppl::typ, type},
                      {uccppl::zeme, country},
                      {uccppl::pocdat, trip.start},
                      {uccppl::pochod, trip.startHour},
                      {uccppl::cildat, trip.end},
                      {uccppl::cilhod, trip.endHour},
                      {uccppl::mena, "Kč"},
                      {uccppl::dcena, 999},
                      {uccppl::zruseno, cancelled}});
    }

    /// Each item as country, currency, amount, home amount and whether it is to be written.
    QStringList rerated() {
        // Changes the items themselves, so they are read only afterwards.
        rerateOneDayAllowances(unit, items, settled);
        QStringList seen;
        for (const Record& each : items.all())
            seen << QString("%1 %2 %3 %4%5")
                        .arg(each[uccppl::zeme], each[uccppl::mena], each[uccppl::dcena].toString(),
                             each[uccppl::cena].toString(), each[uccppl::zmena] ? " changed" : "");
        return seen;
    }
};

// If the "DO" item or the cancelled one counted, Germany would lead with its 24 hours and pay a
// third of 45, which is 15. Each item is graded by its own hours: the 5 and 9 together would be 14
// and earn two thirds.
TEST_F(OneDayAllowances, ADayInSeveralCountriesIsPaidAtTheRateOfTheLongest) {
    const Date day(2026, 3, 2);
    item("DE", {day, 8, day, 13});             // 5 hours
    item("SK", {day, 8, day, 17});             // 9 hours
    item("DE", {day, 0, day, 24}, "DO");       // not a meal allowance
    item("DE", {day, 0, day, 24}, "ST", true); // cancelled
    item("", {day, 0, day, 20});               // at home
    // Both up to 12 hours: a third of the 60 EUR of Slovakia, at 24.50 Kč.
    EXPECT_EQ(rerated(), (QStringList{"DE EUR 20 490 changed", "SK EUR 20 490 changed", "DE Kč 999 0",
                                      "DE Kč 999 0", " Kč 999 0"}));
}

// With 7 hours each, Slovakia's 60 is used for both: 60 / 3 = 20, times 24.50 is 490. Germany
// leading would give 15.
TEST_F(OneDayAllowances, OfEqualHoursTheCountryMetLaterLeads) {
    const Date day(2026, 3, 2);
    item("DE", {day, 8, day, 15});
    item("SK", {day, 8, day, 15});
    EXPECT_EQ(rerated(), (QStringList{"DE EUR 20 490 changed", "SK EUR 20 490 changed"}));
}

// Slovakia leads with 13 hours, so its item gets 60 × 2 / 3 = 40, or 980 at home. Austria's 2
// hours earn a third of the same 60, not of its own 50. The German item spans several days and
// keeps its 999 unmarked.
TEST_F(OneDayAllowances, ATripOfSeveralDaysCountsItsHoursButKeepsItsAmount) {
    const Date day(2026, 3, 2);
    item("DE", {day, 14, day + 2, 6});      // 6 hours on the third day
    item("SK", {day + 2, 8, day + 2, 21});  // 13 hours: two thirds
    item("AT", {day + 2, 21, day + 2, 23}); // 2 hours: a third
    EXPECT_EQ(rerated(), (QStringList{"DE Kč 999 0", "SK EUR 40 980 changed", "AT EUR 20 490 changed"}));
}

} // namespace
} // namespace tavelorn
