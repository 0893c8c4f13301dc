// The figures of stock replenishment, called as a report definition's formula calls it, over stock states and
// last year's issues written straight into the store; every forecast worked out by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skdjed.h"
#include "handles/sklohi.h"
#include "handles/skstlo.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/structure.h"
#include "reports/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The variables through which a test hands the formula its start day, lead time in days and
// purchase unit. They live outside the fixture, so a value left by one test would steer the next
// unless it is released.
const QStringList criteria{"_aktdatum", "_dobadod", "_nakjedn"};
// Days of each month, indexed by month - 1, with February fixed at 28 for every year.
constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The constructor seeds the store, run() builds the result afresh, and result() turns it into
// strings that can be compared whole.
class ReplenishmentFigures : public testing::Test {
protected:
    ReplenishmentFigures() {
        // This working date is the start day that the forecast falls back on when no usable one is
        // published.
        session().gdatum = Date(2026, 3, 16);
        for (const QString& name : criteria)
            variables::release(name);
        const Unit stock = firm.unit("SK");
        // Eight different quantities, so that one left out or put on the wrong side shows in a
        // sum: the issue side gives 1 + 2 + 3 + 4 = 10 for OVYDEJ, the receipt side 5 + 6 + 7 + 8
        // = 26 for OPRIJEM.
        stock.open(skstlo::table)
            .insert({{skstlo::lokace, "01"},
                     {skstlo::kod, "X"},
                     {skstlo::stav, 4},
                     {skstlo::minstav, 10},
                     {skstlo::objvyd, 1},
                     {skstlo::rezvyd, 2},
                     {skstlo::blkvyd, 3},
                     {skstlo::povvyd, 4},
                     {skstlo::objprij, 5},
                     {skstlo::rezprij, 6},
                     {skstlo::blkprij, 7},
                     {skstlo::povprij, 8}});
        // Y has no issues and no open requirements, so its forecasts and both sums must come out
        // as zero while its row still appears.
        stock.open(skstlo::table)
            .insert({{skstlo::lokace, "02"}, {skstlo::kod, "Y"}, {skstlo::stav, 3}, {skstlo::minstav, 1}});
        // Ordinary issues of X in 01 of each month: its length times the month's number, so that a month's
        // share is its days times its number. Issues into assembly: January twice its length.
        Cursor history = stock.open(sklohi::table);
        // March, for example, gets 31 × 3 = 93, which is 3 a day.
        for (int month = 1; month <= 12; ++month)
            history.insert({{sklohi::lokace, "01"},
                            {sklohi::typ, ""},
                            {sklohi::kod, "X"},
                            {sklohi::mesic, QString::number(month).rightJustified(2, u'0')},
                            {sklohi::vydej, lengths[month - 1] * month}});
        // These 62 over the 31 days of January make 2 a day, and they must appear in MVYDEJ alone.
        history.insert({{sklohi::lokace, "01"},
                        {sklohi::typ, "JM"},
                        {sklohi::kod, "X"},
                        {sklohi::mesic, "01"},
                        {sklohi::vydej, 62}});
        // The same item in another location: if locations were mixed, 999 would swell the January
        // share of X in 01.
        history.insert({{sklohi::lokace, "02"},
                        {sklohi::typ, ""},
                        {sklohi::kod, "X"},
                        {sklohi::mesic, "01"},
                        {sklohi::vydej, 999}});
        Cursor units = stock.open(skdjed::table);
        units.insert({{skdjed::kod, "Y"}, {skdjed::mjedn, "kar"}, {skdjed::dmnoz, 12}});
        // A cancelled unit, whose factor of 480 must never reach DMNOZ.
        units.insert(
            {{skdjed::kod, "Y"}, {skdjed::mjedn, "pal"}, {skdjed::dmnoz, 480}, {skdjed::zruseno, true}});
    }

    // The body runs before the member firm is destroyed, so the result is removed while its firm
    // still exists.
    ~ReplenishmentFigures() override {
        registry().call("RMMRPSKL");
        for (const QString& name : criteria)
            variables::release(name);
    }

    // An open result is only selected again, not rebuilt, so the previous one is removed first.
    // The source area is reopened too, so that each call starts with its own filter or with none.
    Value run(const QString& filter = {}) const {
        registry().call("RMMRPSKL");
        workAreas::close("zdroj");
        workAreas::add("zdroj", firm.unit("SK").open(skstlo::table))
            .setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("zdroj");
        return Formula("GENMRPSKL()").evaluate();
    }

    // Gives one string for each row, the fields parted by spaces: numbers with three decimals and
    // a comma, as "4,000", texts trimmed. A missing result gives "not open", which fails the
    // comparison readably.
    static QStringList result(const QStringList& fields) {
        QStringList all;
        if (!workAreas::find("DocMrpSkladu"))
            return {"not open"};
        Cursor rows = workAreas::get("DocMrpSkladu").clone();
        for (const Record& row : rows.all()) {
            QStringList values;
            for (const QString& field : fields) {
                const Value value = row.value(field);
                values << (value.is(ValueType::Number) ? czech::plainNumber(value.as<Decimal>(), 3)
                                                       : value.as<QString>().trimmed());
            }
            all << values.join(u' ');
        }
        return all;
    }

    const TestFirm firm{{registerReports}};
};

// X goes out at the month's number a day, so each forecast is a sum of days times month. When the
// period crosses into another month, both the start day and the last day count: 15 January plus 30
// days gives 17 + 14 = 31 days. Within one month only the difference counts: 3 to 23 May gives 20.
TEST_F(ReplenishmentFigures, TheIssuesOfLastYearAreForecastOverTheLeadTime) {
    struct Case {
        Date start;
        int lead;
        const char* expected; // PVYDEJ and MVYDEJ of X in 01
    };
    // The month of the start day, then whole months, then the month of the last day.
    const std::vector<Case> cases{
        // January 17 days, February 14: 17 × 1 + 14 × 2; 17 × 62 ÷ 31.
        {Date(2026, 1, 15), 30, "45,000 34,000"},
        // To 19 May: 12 × 3 + 30 × 4 + 19 × 5.
        {Date(2026, 3, 20), 60, "251,000 0,000"},
        // Within May: 20 × 5.
        {Date(2026, 5, 3), 20, "100,000 0,000"},
        // To 13 February, every month of the lead time counted, January too: 17 × 12 + 31 × 1 + 13 × 2; 62.
        {Date(2026, 12, 15), 60, "261,000 62,000"},
        // To 19 April 2028, a leap year, February still of 28 days: 22 × 1 + 28 × 2 + 31 × 3 + 19 × 4; 44.
        {Date(2028, 1, 10), 100, "247,000 44,000"},
        // To 31 March: 30 × 3.
        {Date(2026, 3, 1), 30, "90,000 0,000"},
        // 31 January and 1 February: 1 × 1 + 1 × 2; 62 ÷ 31.
        {Date(2026, 1, 31), 1, "3,000 2,000"},
    };
    for (const Case& each : cases) {
        variables::publish({"_aktdatum", each.start});
        variables::publish({"_dobadod", Decimal(each.lead)});
        EXPECT_EQ(run(), Value(true));
        EXPECT_EQ(workAreas::selected(), "DOCMRPSKLADU");
        EXPECT_THAT(result({"LOKACE", "KOD", "PVYDEJ", "MVYDEJ"}),
                    ElementsAre(QString("01 X ") + each.expected, "02 Y 0,000 0,000"))
            << czech::date(each.start).toStdString() << " " << each.lead;
    }
}

TEST_F(ReplenishmentFigures, WithoutUsableCriteriaThePlanStartsTodayForThirtyDays) {
    // From 16 March to 15 April: 16 × 3 + 15 × 4.
    struct Case {
        const char* name;
        // Without a value the variable stays unpublished. Start and lead are given or left out
        // together, as the loop tests only the start.
        std::optional<Value> start;
        std::optional<Value> lead;
    };
    // The texts in the last case would change the result if they were converted: 60 days from 15
    // January give 17 × 1 + 28 × 2 + 16 × 3 = 121, not 108.
    const std::vector<Case> cases{
        {"undefined", std::nullopt, std::nullopt},
        {"empty", Value(Date()), Value(Decimal(0))},
        {"of other types", Value(QString("15.1.2026")), Value(QString("60"))},
    };
    for (const Case& each : cases) {
        // Released for each case, since values published by the case before would otherwise still
        // be in force.
        for (const QString& name : criteria)
            variables::release(name);
        if (each.start) {
            variables::publish({"_aktdatum", *each.start});
            variables::publish({"_dobadod", *each.lead});
        }
        run();
        EXPECT_THAT(result({"KOD", "PVYDEJ"}), ElementsAre("X 108,000", "Y 0,000")) << each.name;
    }
}

TEST_F(ReplenishmentFigures, TheStateRequirementsAndPurchaseUnitOfEachRow) {
    variables::publish({"_aktdatum", Date(2026, 5, 3)});
    variables::publish({"_dobadod", Decimal(20)});
    const QStringList fields{"LOKACE", "KOD", "STAV", "MINSTAV", "OVYDEJ", "DMNOZ", "OPRIJEM"};
    struct Case {
        Value unit;
        const char* factorOfY;
    };
    // A unit that the item has; one of another item only; a cancelled one; a unit that is no text.
    const std::vector<Case> cases{{Value(QString("kar")), "12,000"},
                                  {Value(QString("pal")), "1,000"},
                                  {Value(QString("ks")), "1,000"},
                                  {Value(Decimal(12)), "1,000"}};
    // X has no unit rows, so its factor stays 1 throughout and only Y's varies. The number 12
    // equals the factor of "kar", yet it must not be taken for a factor.
    for (const Case& each : cases) {
        variables::publish({"_nakjedn", each.unit});
        run();
        EXPECT_THAT(result(fields),
                    ElementsAre("01 X 4,000 10,000 10,000 1,000 26,000",
                                QString("02 Y 3,000 1,000 0,000 ") + each.factorOfY + " 0,000"))
            << each.unit.toDisplay().toStdString();
    }

    // The result of the last case is still open here. Joining the fields into one string checks
    // their order along with names, types and widths.
    QStringList structure;
    for (const FieldDefinition& field : workAreas::get("DocMrpSkladu").shape()->structure()->fields())
        structure << (field.name.toUpper() + u' ' + field.typeText());
    EXPECT_EQ(structure.join("; "), "LOKACE C 2; KOD C 15; STAV N 12,3; MINSTAV N 12,3; PVYDEJ N 12,3; "
                                    "MVYDEJ N 12,3; OVYDEJ N 12,3; DMNOZ N 12,3; OPRIJEM N 12,3");
    EXPECT_TRUE(workAreas::get("DocMrpSkladu").hasTag("lkod"));

    // Within the filter; open already, only selected; removed, and nothing to remove.
    run("LOKACE = \"02\"");
    EXPECT_THAT(result({"KOD"}), ElementsAre("Y"));
    // Selecting the source first makes it visible that the generator selects its result again. The
    // formula is evaluated directly because run() would remove that result beforehand.
    workAreas::select("zdroj");
    Formula("GENMRPSKL()").evaluate();
    EXPECT_EQ(workAreas::selected(), "DOCMRPSKLADU");
    EXPECT_THAT(result({"KOD"}), ElementsAre("Y"));
    EXPECT_EQ(Formula("RMMRPSKL()").evaluate(), Value(true));
    EXPECT_FALSE(workAreas::find("DocMrpSkladu"));
    EXPECT_EQ(Formula("RMMRPSKL()").evaluate(), Value(true));
}

} // namespace
} // namespace tavelorn
