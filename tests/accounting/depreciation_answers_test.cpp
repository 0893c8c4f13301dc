// What the depreciation routines answer, called by their names as layouts and formulas call them: for a
// card or date that is missing, for the methods that take the accounting amount or none, and where the
// target value caps the year's amount.

#include "accounting/module.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucmkon.h"
#include "platform/formula/registry.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

const DocumentNumber card("MA0100000001"), missing("MA0100000099");
const Date yearEnd(2026, 12, 31);

struct DepreciationAnswers : testing::Test {
    DepreciationAnswers() {
        books.open(ucmkon::table)
            .insert({{ucmkon::skupina, "9"},
                     {ucmkon::roprv, 20},
                     {ucmkon::rodal, 40},
                     {ucmkon::rozv, 30},
                     {ucmkon::zoprv, 3},
                     {ucmkon::zodal, 4},
                     {ucmkon::zozv, 3}});
    }
    /// A card in use since 2024 of 100 000 that has 90 000 of tax depreciation behind it, with its changes.
    void store(const Changes& changes) {
        Record row = books.open(ucmevi::table)
                         .newRecord()
                         .set({{ucmevi::doklad, card},
                               {ucmevi::ucporpoc, 100000_d},
                               {ucmevi::datuved, Date(2024, 2, 1)},
                               {ucmevi::dansk, "9"},
                               {ucmevi::danupl, "PLN"},
                               {ucmevi::doprpoc, 90000_d}});
        row.set(changes);
        books.open(ucmevi::table).insert(row);
    }
    static Value call(const QString& name, std::vector<Value> arguments) {
        return registry().call(name, std::move(arguments));
    }
    static Decimal tax(const DocumentNumber& number, Date date) {
        return call("VRATDANOVYODPIS", {number, date}).number();
    }

    TestFirm firm{{registerAccounting}};
    Unit books = firm.unit("UC");
};

// A card that is not there, or no date, gives nothing and no text.
TEST_F(DepreciationAnswers, AMissingCardOrDateGivesNothing) {
    store({{ucmevi::danzp, "ROV"},
           {ucmevi::zpodp, "LIN"},
           {ucmevi::typodp, "M"},
           {ucmevi::datuodp, Date(2029, 1, 31)}});
    ASSERT_GT(tax(card, yearEnd), 0) << "the card itself is depreciated";
    EXPECT_EQ(tax(missing, yearEnd), 0);
    EXPECT_EQ(tax(card, Date()), 0);
    EXPECT_EQ(call("VRATODPIS", {missing, yearEnd}).number(), 0);
    EXPECT_EQ(call("VRATODPIS", {card, Date()}).number(), 0);
    EXPECT_EQ(call("GENTXTODPISPLAN", {missing}).text(), "");
}

// The method by the accounting depreciation takes the year's accounting amount; a code of no method gives
// nothing; a plan text is written only for the straight, uniform and accelerated methods.
TEST_F(DepreciationAnswers, TheMethodsBeyondTheTaxTablesAnswerAsTheyAreDefined) {
    store({{ucmevi::danzp, "ÚČE"}, {ucmevi::ucodp, 4321_d}});
    EXPECT_EQ(tax(card, yearEnd), 4321);
    books.open(ucmdhi::table)
        .insert(
            {{ucmdhi::doklad, card}, {ucmdhi::rok, 2025}, {ucmdhi::dodp, 20000}, {ucmdhi::dvstup, 100000}});
    EXPECT_EQ(call("GENTXTODPISPLAN", {card}).text(), "");

    Cursor cards = books.open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.seek(card));
    cards.update({{ucmevi::danzp, "XYZ"}});
    EXPECT_EQ(tax(card, yearEnd), 0);
    cards.update({{ucmevi::danzp, "MOD"}});
    EXPECT_EQ(call("GENTXTODPISPLAN", {card}).text(), "");
}

// Uniform depreciation of a further year: 40 % of 100 000 is 40 000, but the residual value is 10 000, and
// a target value of 4 000 leaves 6 000; a target above the residual value leaves nothing.
TEST_F(DepreciationAnswers, TheTargetValueCapsTheYearsAmount) {
    const struct { Decimal target, expected; } cases[] = {{0, 10000}, {4000, 6000}, {10000, 0}, {10001, 0}};
    for (const auto& [target, expected] : cases) {
        SCOPED_TRACE(target.toString().toStdString());
        Cursor cards = books.open(ucmevi::table, "doklad");
        if (cards.seek(card))
            cards.remove();
        store({{ucmevi::danzp, "ROV"}, {ucmevi::cilcena, target}});
        EXPECT_EQ(tax(card, yearEnd), expected);
    }
}

// The straight tax method needs its end in a later year than the use.
TEST_F(DepreciationAnswers, AStraightTaxMethodEndingInTheYearOfUseGivesNothing) {
    store({{ucmevi::danzp, "LIN"},
           {ucmevi::danpres, "M"},
           {ucmevi::doprpoc, 0_d},
           {ucmevi::datuved, Date(2026, 2, 1)},
           {ucmevi::datudodp, Date(2026, 11, 30)}});
    EXPECT_EQ(tax(card, yearEnd), 0);
}

// Worked by hand: 120 000 put into use on 10 January of this year, depreciated in accounting by the tax
// method, uniformly at the first year's 20 %: 24 000 for the year. 30 000 were posted by the end of
// November, so the year's end lacks -6 000.
TEST_F(DepreciationAnswers, AYearsEndAfterTooMuchWasPostedGivesTheNegativeRest) {
    store({{ucmevi::ucporpoc, 0_d},
           {ucmevi::ucporobr, 120000_d},
           {ucmevi::doprpoc, 0_d},
           {ucmevi::datuved, Date(2026, 1, 10)},
           {ucmevi::typodp, "M"},
           {ucmevi::danzp, "ROV"},
           {ucmevi::datlodp, Date(2026, 11, 30)},
           {ucmevi::ucodp, 30000_d},
           {ucmevi::ucoprobr, -30000_d}});
    EXPECT_EQ(tax(card, yearEnd), 24000);
    EXPECT_EQ(call("VRATODPIS", {card, yearEnd, "C"}).number(), -6000);
}

// The firm's period is the year 2026; periods of an unknown unit count none.
TEST_F(DepreciationAnswers, TheSamePeriodTestAndThePeriodCountByTheirNames) {
    const struct {
        Date first, second;
        const char* op;
        bool holds;
    } cases[] = {
        {Date(2026, 3, 15), Date(2026, 1, 1), "", true},
        {Date(2026, 3, 15), Date(2025, 12, 31), "=", false},
        {Date(2026, 3, 15), Date(2025, 12, 31), ">", true},
        {Date(2026, 3, 15), Date(2026, 1, 1), ">", false},
        {Date(2026, 3, 15), Date(2026, 3, 16), ">=", false},
        {Date(2027, 1, 5), Date(2027, 3, 1), ">=", true},
    };
    for (const auto& [first, second, op, holds] : cases)
        EXPECT_EQ(call("JESPOLOBD", {first, second, op}).logical(), holds) << first << " " << second << op;
    EXPECT_EQ(call("POCETOBDOBI", {Date(2026, 1, 1), Date(2026, 12, 31), "X", "Z"}).number(), 0);
    EXPECT_EQ(call("POCETOBDOBI", {Date(2026, 1, 1), Date(2026, 12, 31), "M", "Z"}).number(), 12);
}

} // namespace
} // namespace tavelorn
