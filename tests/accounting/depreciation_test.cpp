/*
 * Checks the depreciation arithmetic for single asset cards: counting periods, the yearly tax
 * amount by each method, and the accounting amount up to a date. Most tests build the card, the
 * year's history and the group's constants as records in memory and pass them to the calculation
 * in AssetBooks, so each expected amount follows from the numbers in the test. Only the last test
 * stores its rows, because the routines it calls take a card number and find the rest in the
 * books. Amounts brought forward and this year's movements are separate fields of a card, and a
 * test must fill the right one for the year it asks about.
 */
#include "accounting/assets/depreciation.h"
#include "accounting/module.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucmkon.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

AccountingYear yearOf(int year) {
    return {Date(year, 1, 1), Date(year, 12, 31)};
}

// The helpers return new records without inserting them, so a test can change a card freely and
// nothing carries over to another calculation.
struct Depreciation : testing::Test {
    TestFirm firm{{registerAccounting}};
    Unit books = firm.unit("UC");

    Record card(const Changes& values) const { return books.open(ucmevi::table).newRecord().set(values); }
    // Carries no card number; a test that stores the row has to set it. The entry price and the
    // earlier depreciation matter only to the plan text.
    Record history(int year, Decimal depreciation, Decimal entry = 0, Decimal earlier = 0) const {
        return books.open(ucmdhi::table)
            .newRecord()
            .set({{ucmdhi::rok, year},
                  {ucmdhi::dodp, depreciation},
                  {ucmdhi::dvstup, entry},
                  {ucmdhi::dodppoc, earlier}});
    }
    // The first three values are yearly percentages for the uniform method, the last three are
    // divisors for the accelerated one. In each three the order is first year, further years, and
    // after an improvement.
    Record group(Decimal first, Decimal further, Decimal raised, Decimal zFirst, Decimal zFurther,
                 Decimal zRaised) const {
        return books.open(ucmkon::table)
            .newRecord()
            .set({{ucmkon::skupina, "2"},
                  {ucmkon::roprv, first},
                  {ucmkon::rodal, further},
                  {ucmkon::rozv, raised},
                  {ucmkon::zoprv, zFirst},
                  {ucmkon::zodal, zFurther},
                  {ucmkon::zozv, zRaised}});
    }
};

TEST(DepreciationPeriods, CountFinishedAndStartedDaysMonthsAndYears) {
    struct Case {
        Date from, to;
        const char* unit;
        const char* mode;
        int periods;
    };
    // Mode C counts only whole periods, while Z also counts the one in which the span begins.
    // Either way a month closes only on its last day: from 15 March, 29 April gives 0 in C and 1
    // in Z, and 30 April gives 2 in Z. A start on the first day makes that month whole. An empty
    // unit or an empty date gives 0.
    const Case cases[] = {
        {Date(2020, 3, 31), Date(2020, 4, 30), "M", "C", 1},
        {Date(2020, 4, 1), Date(2020, 4, 30), "M", "C", 1},
        {Date(2020, 3, 15), Date(2020, 4, 29), "M", "C", 0},
        {Date(2020, 3, 15), Date(2020, 3, 20), "M", "Z", 0},
        {Date(2020, 3, 15), Date(2020, 4, 29), "M", "Z", 1},
        {Date(2020, 3, 15), Date(2020, 4, 30), "M", "Z", 2},
        {Date(2020, 1, 1), Date(2020, 12, 31), "R", "C", 1},
        {Date(2020, 6, 15), Date(2020, 12, 31), "R", "C", 0},
        {Date(2020, 6, 15), Date(2021, 12, 31), "R", "Z", 2},
        {Date(2020, 3, 1), Date(2020, 3, 31), "D", "C", 30},
        {Date(2020, 3, 1), Date(2020, 3, 31), "D", "Z", 31},
        {Date(2020, 3, 1), Date(2020, 3, 31), "", "Z", 0},
        {Date(), Date(2020, 3, 31), "M", "Z", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(POCETOBDOBI(c.from, c.to, c.unit, c.mode), c.periods)
            << c.from << " " << c.to << c.unit << c.mode;
}

TEST(DepreciationPeriods, SamePeriodUsesTheFirmPeriodOrElseCalendarYears) {
    const AccountingYear split{Date(2025, 7, 1), Date(2026, 6, 30)};
    // August 2025 and February 2026 lie in one firm period although their calendar years differ.
    EXPECT_TRUE(samePeriod(split, Date(2025, 8, 1), Date(2026, 2, 1)));
    EXPECT_FALSE(samePeriod(split, Date(2026, 8, 1), Date(2026, 2, 1)));
    EXPECT_TRUE(samePeriod(split, Date(2026, 2, 1), Date(2020, 2, 1), ">="));
    // Both dates lie after the firm's period, and >= holds even though the first is the earlier
    // one.
    EXPECT_TRUE(samePeriod(split, Date(2026, 8, 1), Date(2027, 2, 1), ">="));
    // The period starts on 1 July 2025, so 30 June is in an earlier period and 1 July, in the next
    // check, is not.
    EXPECT_TRUE(samePeriod(split, Date(2026, 2, 1), Date(2025, 6, 30), ">"));
    EXPECT_FALSE(samePeriod(split, Date(2026, 2, 1), Date(2025, 7, 1), ">"));
    // Without a firm period the calendar year decides, so neighbouring days around New Year fall
    // apart while both ends of 2026 belong together.
    const AccountingYear unset;
    EXPECT_TRUE(samePeriod(unset, Date(2026, 1, 1), Date(2026, 12, 31)));
    EXPECT_FALSE(samePeriod(unset, Date(2025, 12, 31), Date(2026, 1, 1)));
    EXPECT_TRUE(samePeriod(unset, Date(2026, 1, 1), Date(2025, 1, 1), ">"));
}

TEST_F(Depreciation, UniformTaxDepreciationIsClaimedInFullHalvedOrNotAtAll) {
    const AssetBooks year{.period = yearOf(2026), .constants = group(20, 40, 33.3_d, 3, 4, 3)};
    // The first year's 20 % of 100 000 is 20 000: PLN claims it all, POL half and NEU nothing.
    for (const auto& [claim, expected] : {std::pair{"PLN", 20000_d}, {"POL", 10000_d}, {"NEU", 0_d}})
        EXPECT_EQ(taxDepreciation(card({{ucmevi::ucporobr, 100000_d},
                                        {ucmevi::datuved, Date(2026, 2, 1)},
                                        {ucmevi::danzp, "ROV"},
                                        {ucmevi::dansk, "2"},
                                        {ucmevi::danupl, claim}}),
                                  Date(2026, 12, 31), year),
                  expected)
            << claim;
}

TEST_F(Depreciation, AcceleratedTaxDepreciationTakesTheRestInItsLastYear) {
    const Record constants = group(20, 40, 33.3_d, 3, 4, 3);
    // The price is this year's movement in 2020 and an opening balance afterwards, as a card
    // carries it over the turn of the year. The opening depreciation must equal the sum of the
    // history rows passed with it.
    const auto yearAfter = [&](int year, Decimal opening, std::vector<Record> earlier) {
        const Record asset = card({{ucmevi::ucporpoc, year == 2020 ? 0_d : 100000_d},
                                   {ucmevi::ucporobr, year == 2020 ? 100000_d : 0_d},
                                   {ucmevi::datuved, Date(2020, 5, 1)},
                                   {ucmevi::danzp, "ZRY"},
                                   {ucmevi::dansk, "2"},
                                   {ucmevi::danupl, "PLN"},
                                   {ucmevi::doprpoc, opening}});
        return taxDepreciation(
            asset, Date(year, 12, 31),
            {.period = yearOf(year), .history = std::move(earlier), .constants = constants});
    };
    // 100 000 ÷ 3 is 33 333.33, rounded up to a whole 33 334.
    EXPECT_EQ(yearAfter(2020, 0, {}), 33334_d);
    // Twice the residual value over the divisor less the years used: 2 × 66 666 ÷ (4 − 1) = 44
    // 444, then 2 × 22 222 ÷ (4 − 2) = 22 222. That takes the whole rest, so 2023 has nothing
    // left.
    EXPECT_EQ(yearAfter(2021, 33334, {history(2020, 33334)}), 44444_d);
    EXPECT_EQ(yearAfter(2022, 77778, {history(2020, 33334), history(2021, 44444)}), 22222_d);
    EXPECT_EQ(yearAfter(2023, 100000, {history(2020, 33334), history(2021, 44444), history(2022, 22222)}),
              0_d);
}

// The improvement raises the price to 120 000, and less the 60 000 already depreciated the
// residual value is 60 000. The divisor is the one for a raised price, 3, without a deduction for
// the years since 2022.
TEST_F(Depreciation, AnImprovementThisYearRestartsTheAcceleratedMethod) {
    const Record asset = card({{ucmevi::ucporpoc, 100000_d},
                               {ucmevi::ucporobr, 20000_d},
                               {ucmevi::datuved, Date(2022, 5, 1)},
                               {ucmevi::datltz, Date(2026, 3, 1)},
                               {ucmevi::danzp, "ZRY"},
                               {ucmevi::dansk, "2"},
                               {ucmevi::danupl, "PLN"},
                               {ucmevi::doprpoc, 60000_d}});
    const AssetBooks year{.period = yearOf(2026), .constants = group(20, 40, 33.3_d, 3, 4, 3)};
    EXPECT_EQ(taxDepreciation(asset, Date(2026, 12, 31), year), 40000_d); // 2 × 60 000 ÷ 3
}

TEST_F(Depreciation, StraightLineTaxDepreciationByMonths) {
    const auto inYear = [&](int year, Decimal opening) {
        return taxDepreciation(card({{ucmevi::ucporobr, 120000_d},
                                     {ucmevi::datuved, Date(2020, 3, 15)},
                                     {ucmevi::datudodp, Date(2025, 3, 14)},
                                     {ucmevi::danzp, "LIN"},
                                     {ucmevi::danpres, "M"},
                                     {ucmevi::danupl, "PLN"},
                                     {ucmevi::doprpoc, opening}}),
                               Date(year, 12, 31), {.period = yearOf(year)});
    };
    // April to December are nine months at 120 000 ÷ 60 = 2 000; the started March is not counted.
    EXPECT_EQ(inYear(2020, 0), 18000_d);
    EXPECT_EQ(inYear(2022, 42000), 24000_d);
    // The last year takes all that the opening amount leaves, 120 000 − 102 000. Three months at 2
    // 000 would be only 6 000.
    EXPECT_EQ(inYear(2025, 102000), 18000_d);
}

// Selling 40 000 of 100 000 takes the same share, 20 000, out of the 50 000 brought forward.
// Without that the residual value would be 10 000 and would cap the year below the 12 000
// expected, which is 20 % of the remaining 60 000.
TEST_F(Depreciation, DisposalsShareTheOpeningTaxDepreciation) {
    const AssetBooks year{.period = yearOf(2026), .constants = group(20, 20, 20, 3, 4, 3)};
    const Changes uniform{{ucmevi::ucporpoc, 100000_d}, {ucmevi::datuved, Date(2024, 1, 10)},
                          {ucmevi::danzp, "ROV"},       {ucmevi::dansk, "2"},
                          {ucmevi::danupl, "PLN"},      {ucmevi::doprpoc, 50000_d}};
    // A part: 60 000 stays, with a residual of 60 000 − 50 000 + 20 000.
    EXPECT_EQ(taxDepreciation(card(uniform).set(ucmevi::ucporvyr, 40000_d), Date(2026, 12, 31), year),
              12000_d);
    // The whole: half of the year's amount on the price before the disposal.
    EXPECT_EQ(
        taxDepreciation(card(uniform).set(ucmevi::ucporvyr, 100000_d).set(ucmevi::datvyr, Date(2026, 5, 1)),
                        Date(2026, 12, 31), year),
        10000_d);
}

TEST_F(Depreciation, AMonthlyPlanSpreadsEachBandOverItsMonths) {
    const Record asset = card({{ucmevi::ucporobr, 120000_d},
                               {ucmevi::datuved, Date(2026, 1, 15)},
                               {ucmevi::danzp, "MOD"},
                               {ucmevi::dansk, "P1"},
                               {ucmevi::danupl, "PLN"}});
    // The bands give a first month, a last month and a percentage, with months counted from 0.
    // Half of 120 000 over months 0 to 11 is 5 000 a month, and all twelve fall in 2026 because
    // the month of first use counts as month 0.
    const AssetBooks planned{.period = yearOf(2026), .plan = {{0, 11, 50}, {12, 35, 50}}};
    EXPECT_EQ(taxDepreciation(asset, Date(2026, 12, 31), planned), 60000_d);
    // A planned method without any band gives nothing.
    EXPECT_EQ(taxDepreciation(asset, Date(2026, 12, 31), {.period = yearOf(2026)}), 0_d);
}

TEST_F(Depreciation, AYearWithHistoryKeepsTheCardsAmountAndAnInterruptedYearHasNone) {
    const Changes uniform{{ucmevi::ucporpoc, 100000_d}, {ucmevi::datuved, Date(2024, 1, 10)},
                          {ucmevi::danzp, "ROV"},       {ucmevi::dansk, "2"},
                          {ucmevi::danupl, "PLN"},      {ucmevi::doprpoc, 50000_d}};
    const AssetBooks stored{
        .period = yearOf(2026), .history = {history(2026, 7777)}, .constants = group(20, 20, 20, 3, 4, 3)};
    // Once the year has a history row the card's own 7 000 is returned: neither the row's 7 777
    // nor a new calculation by the method changed here to ZRY.
    EXPECT_EQ(taxDepreciation(card(uniform).set(ucmevi::dodp, 7000_d).set(ucmevi::danzp, "ZRY"),
                              Date(2026, 12, 31), stored),
              7000_d);
    const AssetBooks fresh{.period = yearOf(2026), .constants = group(20, 20, 20, 3, 4, 3)};
    // Without the interruption the year would give 20 % of 100 000.
    EXPECT_EQ(taxDepreciation(card(uniform).set(ucmevi::danprer, true), Date(2026, 12, 31), fresh), 0_d);
}

TEST_F(Depreciation, AccountingMethodsOverTheRemainingValueTheAcquisitionAndAFixedAmount) {
    const AssetBooks year{.period = yearOf(2020)};
    const Changes straight{{ucmevi::ucporobr, 120000_d},
                           {ucmevi::datuved, Date(2020, 3, 15)},
                           {ucmevi::datuodp, Date(2025, 3, 14)},
                           {ucmevi::zpodp, "LIN"},
                           {ucmevi::typodp, "M"}};
    // The month in which the life ends counts in the divisor. Mode Z takes two started months of
    // 61, and 120 000 × 2 ÷ 61 is rounded up to 3 935; mode C takes one finished month of 60,
    // which is 2 000.
    EXPECT_EQ(accountingDepreciation(card(straight), Date(2020, 4, 30), "Z", year), 3935_d);
    EXPECT_EQ(accountingDepreciation(card(straight), Date(2020, 4, 30), "C", year), 2000_d);
    // Accumulated depreciation is kept negative on the card, so -2 000 leaves 118 000 to spread.
    const Record afterRun =
        card(straight).set(ucmevi::datlodp, Date(2020, 4, 30)).set(ucmevi::ucoprobr, -2000_d);
    // The count goes on after the last run: 59 months remain from May 2020 to March 2025, and 118
    // 000 ÷ 59 = 2 000. Asking again for the date of that run gives nothing.
    EXPECT_EQ(accountingDepreciation(afterRun, Date(2020, 5, 31), "Z", year), 2000_d);
    EXPECT_EQ(accountingDepreciation(afterRun, Date(2020, 4, 30), "Z", year), 0_d);
    EXPECT_EQ(accountingDepreciation(card(straight), Date(2020, 3, 15), "Z", year), 0_d);
    // With no end date LIN writes off everything above the target value at once, 120 000 − 1 000,
    // whereas NAV below gives nothing.
    EXPECT_EQ(accountingDepreciation(card(straight).set(ucmevi::datuodp, Date()).set(ucmevi::cilcena, 1000_d),
                                     Date(2020, 4, 30), "C", year),
              119000_d);
    EXPECT_EQ(accountingDepreciation(card(straight).set(ucmevi::datuodp, Date()).set(ucmevi::zpodp, "NAV"),
                                     Date(2020, 4, 30), "C", year),
              0_d);

    const Record fixed = card({{ucmevi::ucporobr, 10000_d},
                               {ucmevi::datuved, Date(2020, 1, 15)},
                               {ucmevi::datlodp, Date(2020, 3, 31)},
                               {ucmevi::zpodp, "PEV"},
                               {ucmevi::typodp, "M"},
                               {ucmevi::odpis, 1000_d}});
    // Three months have finished since the last run on 31 March, each at the fixed 1 000.
    EXPECT_EQ(accountingDepreciation(fixed, Date(2020, 6, 30), "C", year), 3000_d);
    // After 8 000 posted the residual value is 2 000, and the target value of 500 leaves only 1
    // 500 of the 3 000 due. The card is copied first because set changes the record it is called
    // on.
    EXPECT_EQ(accountingDepreciation(Record(fixed).set(ucmevi::ucoprobr, -8000_d).set(ucmevi::cilcena, 500_d),
                                     Date(2020, 6, 30), "C", year),
              1500_d);
}

TEST_F(Depreciation, AccountingDepreciationByTheTaxOneSpreadsTheYear) {
    const AssetBooks year{.period = yearOf(2026), .constants = group(20, 40, 33.3_d, 3, 4, 3)};
    const Record asset = card({{ucmevi::ucporobr, 120000_d},
                               {ucmevi::datuved, Date(2026, 1, 10)},
                               {ucmevi::typodp, "M"},
                               {ucmevi::danzp, "ROV"},
                               {ucmevi::dansk, "2"},
                               {ucmevi::danupl, "PLN"}});
    // The tax amount for the year is spread over the finished months from February to December; 10
    // 909.09 is rounded up.
    EXPECT_EQ(accountingDepreciation(asset, Date(2026, 6, 30), "C", year), 10910_d); // 24 000 × 5 ÷ 11
    const Record posted = Record(asset)
                              .set(ucmevi::datlodp, Date(2026, 6, 30))
                              .set(ucmevi::ucodp, 10910_d)
                              .set(ucmevi::ucoprobr, -10910_d);
    // The rest of the year's 24 000 after the posted 10 910, so the earlier rounding evens out by
    // December.
    EXPECT_EQ(accountingDepreciation(posted, Date(2026, 12, 31), "C", year), 13090_d);
}

TEST_F(Depreciation, TheRoutinesReadTheCardAndItsHistoryFromTheBooks) {
    const DocumentNumber number("MA0100000001");
    books.open(ucmevi::table)
        .insert(card({{ucmevi::doklad, number},
                      {ucmevi::ucporpoc, 100000_d},
                      {ucmevi::datuved, Date(2025, 2, 1)},
                      {ucmevi::danzp, "ROV"},
                      {ucmevi::dansk, "2"},
                      {ucmevi::danupl, "PLN"},
                      {ucmevi::doprpoc, 20000_d}}));
    // The new firm's group 2 takes 22.25 % in the further years.
    EXPECT_EQ(VRATDANOVYODPIS(number, Date(2026, 12, 31)), 22250_d);
    EXPECT_EQ(VRATDANOVYODPIS(DocumentNumber("MA0100000002"), Date(2026, 12, 31)), 0_d);
    // These rows must come after the tax amount was asked for above: with a history row for 2026
    // the card's stored amount would be returned instead of a calculated one.
    books.open(ucmdhi::table).insert(history(2025, 20000, 100000).set(ucmdhi::doklad, number));
    books.open(ucmdhi::table).insert(history(2026, 40000, 100000, 20000).set(ucmdhi::doklad, number));
    // Each line holds the year, the value still to be depreciated when it began and the year's
    // amount. For 2026 the middle value is the entry price less the earlier depreciation, 100 000
    // − 20 000 = 80 000.
    EXPECT_EQ(GENTXTODPISPLAN(number), "2025 |    100000.00 |     20000.00\r\n"
                                       "2026 |     80000.00 |     40000.00\r\n");
}

} // namespace
} // namespace tavelorn
