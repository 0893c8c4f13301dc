#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "reports/ledger_lines.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The material account 501 against the cash 211, the working date 15 May 2026: 100 on 5 November 2025,
/// 10 on 20 January, 20 on 10 February, a credit of 30 on 10 March, 40 on 20 March, 1 000 on 2 April, 7 on
/// 10 May, 9 on 20 May (after the working date) and 500 on 5 January 2027; 502 only 3 on 6 January 2027.
class MonthResultsEdges : public testing::Test, protected LedgerLines {
protected:
    MonthResultsEdges() {
        session().gdatum = Date(2026, 5, 15);
        for (const auto& [day, debit, amount] : {std::tuple{Date(2025, 11, 5), true, 100},
                                                 {Date(2026, 1, 20), true, 10},
                                                 {Date(2026, 2, 10), true, 20},
                                                 {Date(2026, 3, 10), false, 30},
                                                 {Date(2026, 3, 20), true, 40},
                                                 {Date(2026, 4, 2), true, 1000},
                                                 {Date(2026, 5, 10), true, 7},
                                                 {Date(2026, 5, 20), true, 9},
                                                 {Date(2027, 1, 5), true, 500}})
            post(day, {{"501", debit, amount}, {"211", !debit, amount}});
        post(Date(2027, 1, 6), {{"502", true, 3}, {"211", false, 3}});
    }

    /// The result's rows, each field as text, and its fields with their types.
    static std::pair<QStringList, QStringList> built(const QString& generator, const QString& filter) {
        selectJournal(filter);
        EXPECT_TRUE(registry().call(generator, {Value()}).logical());
        EXPECT_EQ(workAreas::selected().toUpper(), "DOCUCOBR");
        Cursor& result = workAreas::get("DocUcObr");
        QStringList fields, names;
        for (const FieldDefinition& field : result.shape()->definition().fields) {
            fields << field.name + " " + field.typeText();
            names << field.name;
        }
        const QStringList rows = resultRows(names);
        EXPECT_TRUE(registry().call("RMUCOBR").logical());
        return {rows, fields};
    }

    TestFirm firm{{registerRules, registerReports}};
};

/// The month report: before the start, the earlier months of the period and the end's month, each with its
/// bounds; a line after the end counts nowhere, and an account with none in the period still has its row.
TEST_F(MonthResultsEdges, TheMonthReportTakesItsBoundsFromTheOperatorOfTheDateClause) {
    const QString only50 = " .AND. UCETNO = \"50\"";
    const struct {
        QString filter;
        QString row501;
    } cases[] = {
        // From 1 February to the working date: 100 + 10 before, 20 + 40 + 1 000 and the credit of 30 until
        // the end of April, 7 in May.
        {"DATUM >= {1.2.2026}" + only50,
         "501 110.00 0.00 1060.00 30.00 7.00 0.00 01.02.2026 30.04.2026 01.05.2026 15.05.2026"},
        {"DATUM < {1.4.2026}" + only50,
         "501 100.00 0.00 30.00 0.00 40.00 30.00 01.01.2026 28.02.2026 01.03.2026 31.03.2026"},
        {"!ZRUSENO" + only50,
         "501 100.00 0.00 1070.00 30.00 7.00 0.00 01.01.2026 30.04.2026 01.05.2026 15.05.2026"},
    };
    for (const auto& each : cases) {
        const auto [rows, fields] = built("GENUCMEOBR", each.filter);
        EXPECT_THAT(fields,
                    ElementsAre("UCETNO C 10", "IMD N 15,2", "IDAL N 15,2", "MMD N 15,2", "MDAL N 15,2",
                                "MD N 15,2", "DAL N 15,2", "MINOBR D", "MAXOBR D", "MINMES D", "MAXMES D"));
        ASSERT_EQ(rows.size(), 2) << each.filter.toStdString();
        EXPECT_EQ(rows[0], each.row501) << each.filter.toStdString();
        EXPECT_TRUE(rows[1].startsWith("502 0.00 0.00 0.00 0.00 0.00 0.00 ")) << rows[1].toStdString();
    }
}

/// The year results take the working year whatever the filter's dates, but keep its other clauses: the line
/// after the working date belongs to May, the lines of 2027 to no month, and 502 has a row of zeros.
TEST_F(MonthResultsEdges, TheYearResultsKeepTheFiltersOtherClausesAndEndWithTheYear) {
    QStringList turnover{"UCETNO C 10", "IMD N 15,2", "IDAL N 15,2"};
    for (int month = 1; month <= 12; ++month)
        turnover << QString("MD%1 N 15,2").arg(month) << QString("DAL%1 N 15,2").arg(month);
    const auto [turnoverRows, turnoverFields] =
        built("GENUCROOBR", "DATUM >= {1.2.2026} .AND. UCETNO = \"50\"");
    EXPECT_EQ(turnoverFields, turnover);
    EXPECT_THAT(turnoverRows,
                ElementsAre("501 100.00 0.00 10.00 0.00 20.00 0.00 40.00 30.00 1000.00 0.00 16.00 0.00"
                            " 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                            "502 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"
                            " 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));

    QStringList balance{"UCETNO C 10", "IMD N 15,2"};
    for (int month = 1; month <= 12; ++month)
        balance << QString("MD%1 N 15,2").arg(month);
    const auto [balanceRows, balanceFields] =
        built("GENUCROSTAV", "DATUM >= {1.2.2026} .AND. UCETNO = \"50\"");
    EXPECT_EQ(balanceFields, balance);
    EXPECT_THAT(
        balanceRows,
        ElementsAre("501 100.00 10.00 30.00 40.00 1040.00 1056.00 1056.00 1056.00 1056.00 1056.00 1056.00"
                    " 1056.00 1056.00",
                    "502 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"));
}

} // namespace
} // namespace tavelorn
