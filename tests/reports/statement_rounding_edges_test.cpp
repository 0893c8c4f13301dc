#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A statement "KRAJE" of eight rows and two columns of the firm's own, over journal lines posted on the
/// account given against 211.
class StatementRoundingEdges : public testing::Test {
protected:
    StatementRoundingEdges() {
        session().gdatum = Date(2026, 12, 31);
        openTable(ucvyka::table)
            .insert({{ucvyka::vykaz, "KRAJE"},
                     {ucvyka::maxr, 8},
                     {ucvyka::maxs, 2},
                     {ucvyka::zaokr, 0},
                     {ucvyka::zaokrtyp, "R"},
                     {ucvyka::zaokrpo, false}});
        variables::release("_SKOREKCI");
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static void post(const QString& debit, const QString& credit, Decimal amount, Date day) {
        const DocumentNumber document = openHeaders(journal()).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, day}}, WriteContext(journal()))[sypohb::doklad];
        for (const auto& [account, side] : {std::pair{debit, true}, std::pair{credit, false}})
            journal()
                .open(uckohb::table)
                .insert({{uckohb::doklad, document},
                         {uckohb::pricina, "Z"},
                         {uckohb::ucetno, account},
                         {uckohb::ucstr, side},
                         {uckohb::datum, day},
                         {uckohb::castka, amount}},
                        WriteContext(journal()));
    }

    /// A cell fed with the closing balance, debit less credit, always added.
    static void link(const QString& account, int row, int column = 1) {
        openTable(ucvypo::table)
            .insert({{ucvypo::vykaz, "KRAJE"},
                     {ucvypo::ucetno, account},
                     {ucvypo::radek, row},
                     {ucvypo::sloupec, column},
                     {ucvypo::typcastky, 3},
                     {ucvypo::typsouctu, 3},
                     {ucvypo::typzprac, 1}});
    }

    static void unlinkAll() {
        Cursor links = openTable(ucvypo::table, "vykaz");
        for ([[maybe_unused]] const Record& row : links.startingWith("KRAJE"))
            links.remove();
    }

    static void total(int part, int partColumn, int totalRow, int totalColumn, bool adds, int level) {
        openTable(ucvysu::table)
            .insert({{ucvysu::vykaz, "KRAJE"},
                     {ucvysu::radek, part},
                     {ucvysu::sloupec, partColumn},
                     {ucvysu::sumrad, totalRow},
                     {ucvysu::sumsl, totalColumn},
                     {ucvysu::typzprac, adds ? 1 : 2},
                     {ucvysu::uroven, level}});
    }

    static void rounding(double places, const QString& manner, bool afterTotals = false) {
        Cursor statements = openTable(ucvyka::table, "vykaz");
        ASSERT_TRUE(statements.seek("KRAJE"));
        statements.update({{ucvyka::zaokr, Decimal::parse(QString::number(places)).value()},
                           {ucvyka::zaokrtyp, manner},
                           {ucvyka::zaokrpo, afterTotals}});
    }

    static void run(const QString& filter = "!ZRUSENO") {
        workAreas::close("zapisy");
        workAreas::add("zapisy", journal().open(uckohb::table)).setFilter(Formula(filter));
        workAreas::select("zapisy");
        EXPECT_TRUE(registry().call("GENUCVYKAZ", {QString("KRAJE")}).logical());
        EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCVYKAZ");
    }

    static Decimal cell(int row, int column = 1) {
        return variables::find("gUcVykaz")->array().at(row, column).as<Decimal>();
    }

    const TestFirm firm{{registerRules, registerReports}};
};

/// Each cell becomes a count of the rounding unit, its sign set apart: "R" to the nearest with halves away
/// from zero, "N" away from zero, "D" towards zero; tenths are multiplied by 10, thousands divided by 1 000.
TEST_F(StatementRoundingEdges, ACellBecomesACountOfTheRoundingUnitRoundedByItsManner) {
    post("5011", "211", 7.45_d, Date(2026, 3, 1));
    post("5012", "211", 7.41_d, Date(2026, 3, 1));
    post("211", "5013", 7.41_d, Date(2026, 3, 1));
    post("211", "5014", 7.45_d, Date(2026, 3, 1));
    post("5015", "211", 1234567.89_d, Date(2026, 3, 1));
    post("5016", "211", 1234499.99_d, Date(2026, 3, 1));
    post("211", "5017", 2.5_d, Date(2026, 3, 1));
    const struct {
        QString account;
        double places;
        QString manner;
        Decimal cell;
    } cases[] = {
        {"5011", 1, "R", 75},    {"5011", 1, "D", 74},     {"5011", 2, "R", 745},   {"5012", 1, "N", 75},
        {"5012", 1, "R", 74},    {"5013", 1, "N", -75},    {"5013", 1, "D", -74},   {"5014", 1, "R", -75},
        {"5014", 1, "D", -74},   {"5015", -3, "R", 1235},  {"5015", -3, "D", 1234}, {"5016", -3, "R", 1234},
        {"5016", -3, "N", 1235}, {"5016", -2, "R", 12345}, {"5017", 0, "R", -3},    {"5017", 0, "D", -2},
    };
    for (const auto& each : cases) {
        unlinkAll();
        link(each.account, 1);
        rounding(each.places, each.manner);
        run();
        EXPECT_EQ(cell(1), each.cell)
            << each.account.toStdString() << " " << each.places << " " << each.manner.toStdString();
        registry().call("RMUCVYKAZ");
    }
}

/// A manner other than "N", "R" and "D" keeps two decimals of the scaled value: 1 234 567,89 in thousands is
/// 1 234,57 and 1 234 499,99 in hundreds 12 345,00 (12 344,9999); −7,41 in tenths −74,10, 7,45 in tenths
/// 74,50.
TEST_F(StatementRoundingEdges, AnotherMannerKeepsTwoDecimalsOfTheScaledValue) {
    post("5015", "211", 1234567.89_d, Date(2026, 3, 1));
    post("5016", "211", 1234499.99_d, Date(2026, 3, 1));
    post("211", "5013", 7.41_d, Date(2026, 3, 1));
    post("5011", "211", 7.45_d, Date(2026, 3, 1));
    const struct {
        QString account;
        double places;
        Decimal cell;
    } cases[] = {{"5015", -3, 1234.57_d}, {"5016", -2, 12345}, {"5013", 1, -74.1_d}, {"5011", 1, 74.5_d}};
    for (const auto& each : cases) {
        unlinkAll();
        link(each.account, 1);
        rounding(each.places, "X");
        run();
        EXPECT_EQ(cell(1), each.cell) << each.account.toStdString() << " " << each.places;
        registry().call("RMUCVYKAZ");
    }
}

/// Three parts of 1,40 in rows 1 to 3, rounded to units. Row 4 adds them at level 1, row 6 takes row 1 from
/// row 4 at level 2, row 5 adds them at level 999, and row 7 takes row 1's first column into its second.
/// Rounded before the totals: 1 + 1 + 1 = 3, 3 − 1 = 2. Rounded after them: 4,2 gives 4 and 2,8 gives 3,
/// while row 5, added after the rounding, is still 3; the column of row 7 takes 1,4 as 1 either way.
TEST_F(StatementRoundingEdges, TheLevelsOfTheTotalsAndTheRoundingDecideWhatTheyAdd) {
    for (int part = 1; part <= 3; ++part) {
        post("50" + QString::number(part), "211", 1.4_d, Date(2026, 3, 1));
        link("50" + QString::number(part), part);
        total(part, 0, 4, 0, true, 1);
        total(part, 0, 5, 0, true, 999);
    }
    total(4, 0, 6, 0, true, 2);
    total(1, 0, 6, 0, false, 2);
    total(1, 1, 7, 2, true, 1);

    run();
    EXPECT_THAT(
        (std::vector<Decimal>{cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7, 1), cell(7, 2)}),
        ElementsAre(1, 1, 1, 3, 3, 2, 0, 1));
    registry().call("RMUCVYKAZ");

    rounding(0, "R", true);
    run();
    EXPECT_THAT(
        (std::vector<Decimal>{cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7, 1), cell(7, 2)}),
        ElementsAre(1, 1, 1, 4, 3, 3, 0, 1));
    registry().call("RMUCVYKAZ");
}

/// The account totals of the statement as "account MD DAL IMD IDAL".
QStringList accountTotals() {
    QStringList rows;
    for (const Record& row : workAreas::get("DocUcVykaz").clone().all())
        rows << QStringList{row.value("UCETNO").as<QString>().trimmed(),
                            row.value("MD").as<Decimal>().toString(2),
                            row.value("DAL").as<Decimal>().toString(2),
                            row.value("IMD").as<Decimal>().toString(2),
                            row.value("IDAL").as<Decimal>().toString(2)}
                    .join(u' ');
    return rows;
}

/// With the clause "before 1 April 2024" the period ends on 31 March 2024 and starts on 1 January of the
/// working year: in 2024 the line of March 2024 is turnover, in 2025 it is opening. A line after the end
/// adds nothing, but its account has a row.
TEST_F(StatementRoundingEdges, TheAccountTotalsSplitTheLinesByThePeriodOfTheWorkingYear) {
    post("501", "211", 40, Date(2024, 3, 1));
    post("503", "211", 3, Date(2024, 6, 1));
    const QString filter = "!ZRUSENO .AND. DATUM < {1.4.2024}";

    session().gdatum = Date(2024, 5, 15);
    run(filter);
    EXPECT_EQ(variables::find("g_vykdatum")->as<Date>(), Date(2024, 3, 31));
    EXPECT_THAT(accountTotals(), ElementsAre("211 0.00 40.00 0.00 0.00", "501 40.00 0.00 0.00 0.00",
                                             "503 0.00 0.00 0.00 0.00"));
    QStringList fields;
    for (const FieldDefinition& field : workAreas::get("DocUcVykaz").shape()->definition().fields)
        fields << field.name + " " + field.typeText();
    EXPECT_THAT(fields, ElementsAre("UCETNO C 10", "MD N 15,2", "DAL N 15,2", "IMD N 15,2", "IDAL N 15,2"));
    registry().call("RMUCVYKAZ");

    session().gdatum = Date(2025, 5, 15);
    run(filter);
    EXPECT_EQ(variables::find("g_vykdatum")->as<Date>(), Date(2024, 3, 31));
    const QStringList rows = accountTotals();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], "501 0.00 0.00 40.00 0.00");
    registry().call("RMUCVYKAZ");
    EXPECT_TRUE(variables::exists("gUcVykaz")) << "the matrix outlives the remover";
}

/// Working in 2025 on the clause "before 1 April 2024", the period starts on 1 January 2025: every line
/// before that day is opening, the line of June 2024 too, though it lies after the clause's date.
TEST_F(StatementRoundingEdges, EveryLineBeforeTheStartOfTheWorkingYearIsOpening) {
    post("501", "211", 40, Date(2024, 3, 1));
    post("503", "211", 3, Date(2024, 6, 1));
    session().gdatum = Date(2025, 5, 15);
    run("!ZRUSENO .AND. DATUM < {1.4.2024}");
    EXPECT_THAT(accountTotals(), ElementsAre("211 0.00 0.00 0.00 43.00", "501 0.00 0.00 40.00 0.00",
                                             "503 0.00 0.00 3.00 0.00"));
    registry().call("RMUCVYKAZ");
}

} // namespace
} // namespace tavelorn
