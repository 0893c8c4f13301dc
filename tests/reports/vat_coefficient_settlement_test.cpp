// The December settlement of the year's coefficient of the reduced deduction and the yearly code, over
// returns of a statement definition of the test's own; each coefficient and code worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A year of two returns of the statement ROK, whose codes map onto the cells that the settlement reads:
/// A the base of row 1, B the reduced deduction of row 46 (column 3), C the base of row 50, D the tax of
/// row 52.
struct Year {
    // The four codes are placed with ucstr false, the side that line() writes; the two have to
    // agree for a posted line to reach its cell.
    Year() {
        openTable(ucvdph::table, "vykazdph")
            .insert(
                {{ucvdph::vykazdph, "ROK"}, {ucvdph::maxr, 70}, {ucvdph::zaokr, 0}, {ucvdph::zaokrtyp, "R"}});
        Cursor lines = openTable(ucvdpp::table);
        // Only the first element names std::tuple; the braced ones take its type. With sloupec 0
        // the base of A comes back in column 2 of row 1, as the November check below shows.
        for (const auto& [code, row, column] :
             {std::tuple{"A", 1, 0}, {"B", 46, 3}, {"C", 50, 0}, {"D", 52, 0}})
            lines.insert({{ucvdpp::vykazdph, "ROK"},
                          {ucvdpp::dphkod, code},
                          {ucvdpp::ucstr, false},
                          {ucvdpp::radek, row},
                          {ucvdpp::sloupec, column}});
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    // Posts the lines under the document number that the inserted header received. A tuple is
    // code, tax, base: {"B", 60, 0} is a tax of 60 without a base.
    DocumentNumber vatReturn(Date day,
                             const std::vector<std::tuple<QString, Decimal, Decimal>>& lines) const {
        const DocumentNumber document = openHeaders(journal()).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, day}, {sypohb::prkod, "HLDPH"}},
            WriteContext(journal()))[sypohb::doklad];
        for (const auto& [code, tax, base] : lines)
            line(document, "343900", day, tax, code, base);
        return document;
    }

    // Without a code and base this is a plain ledger line, which the revenue test uses on 604 and
    // 602.
    static void line(const DocumentNumber& document, const QString& account, Date day, Decimal amount,
                     const QString& code = {}, Decimal base = 0) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "A"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, false},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::odkazc, code},
                     {uckohb::odkazn, base}},
                    WriteContext(journal()));
    }

    // Call it before print(), because the yearly code is worked out during the print.
    static void payer(int kind) {
        Cursor firms = openTable(symain::table, "fino");
        ASSERT_TRUE(firms.seek(session().gfino));
        firms.update({{symain::typplatce, kind}});
    }

    /// Prints the December return from its header, as its report's before-print formula does.
    static Array print(const DocumentNumber& december) {
        // An earlier print of the same test may have left zdroj open, so the name is freed first.
        // The header must be found before the call: the function is given just the statement's
        // code, and the return reaches it through the selected table.
        workAreas::close("zdroj");
        workAreas::add("zdroj", openHeaders(journal()));
        workAreas::get("zdroj").seek(december);
        workAreas::select("zdroj");
        registry().call("GENVYKHLDPH", {QString("ROK")});
        return variables::find("dphrekap")->array();
    }

    // Reads DPH2011 although the print runs over ROK, since the yearly code of a 2026 return lands
    // in that row. A missing row yields a text that explains the failed comparison.
    static QString code() {
        Cursor statements = openTable(ucvdph::table, "vykazdph");
        return statements.seek("DPH2011") ? statements[ucvdph::rockod] : QString("no DPH2011");
    }

    const TestFirm firm{{registerRules, registerReports}};
};

QString cells(const Array& figures, std::initializer_list<std::pair<int, int>> at) {
    QStringList all;
    for (const auto& [row, column] : at)
        all << figures.at(row, column).as<Decimal>().toString();
    return all.join(u' ');
}

TEST(VatCoefficientSettlement, TheCoefficientIsRoundedUpAndFromNinetyFiveHundredthsIsOne) {
    struct Case {
        // In the cases below the three add up to 10,000, so K can be read off the taxed bases:
        // 5,000 + 4,399 gives 0.9399.
        int firstBase, secondBase, otherBase;
        const char* figures; // K, the year's deduction, its change, and rows 63 to 65
    };
    // N = the bases of row 1, K = N ÷ (N + row 50); a deduction of 100 over the year, 30 of it already
    // claimed.
    const std::vector<Case> cases{
        {5000, 4399, 601, "0.94 94 64 64 -64 64"}, // 0,9399 → 0,94
        {5000, 4401, 599, "1 100 70 70 -70 70"},   // 0,9401 → 0,95 → 1
        {5000, 4430, 570, "1 100 70 70 -70 70"},   // 0,943 → 0,95 → 1
        {5000, 4510, 490, "1 100 70 70 -70 70"},   // 0,951 → 0,96 → 1
    };
    for (const Case& each : cases) {
        Year year;
        session().gdatum = Date(2026, 12, 31);
        // The year is split between two returns, so the expected figures need both: 60 + 40 = 100
        // of B, and the two bases of A.
        year.vatReturn(Date(2026, 3, 31), {{"A", 0, each.firstBase}, {"B", 60, 0}});
        const DocumentNumber december =
            year.vatReturn(Date(2026, 12, 31),
                           {{"A", 0, each.secondBase}, {"C", 0, each.otherBase}, {"B", 40, 0}, {"D", 30, 0}});
        // In the first case 100 × 0.94 = 94, less the 30 of row 52, leaves 64. The second tells
        // rounding up from rounding to the nearest, which would leave 0.9401 at 0.94, short of the
        // step to 1.
        EXPECT_EQ(cells(Year::print(december), {{53, 2}, {53, 3}, {53, 1}, {63, 1}, {64, 1}, {65, 1}}),
                  each.figures)
            << each.secondBase;
        variables::release("dphrekap");
    }
}

TEST(VatCoefficientSettlement, AYearWithoutAReducedDeductionSettlesNothingAndANovemberReturnNothingAtAll) {
    Year year;
    session().gdatum = Date(2026, 12, 31);
    year.vatReturn(Date(2026, 3, 31), {{"A", 0, 5000}});
    const DocumentNumber november = year.vatReturn(Date(2026, 11, 30), {{"A", 0, 100}});
    // No return of the year has code B, so the 30 of D stays unsettled. A settlement would have
    // given a K of 1, with 9,000 of 9,000 taxed, and a change of -30.
    const DocumentNumber december = year.vatReturn(Date(2026, 12, 31), {{"A", 0, 4000}, {"D", 30, 0}});
    EXPECT_EQ(cells(Year::print(december), {{53, 2}, {53, 3}, {53, 1}, {63, 1}, {64, 1}, {65, 1}}),
              "0 0 0 0 0 0");
    // The working date is still 31 December, so it is the return's own day that keeps November
    // from settling. The 100 shows that its ordinary cells are filled all the same.
    EXPECT_EQ(cells(Year::print(november), {{1, 2}, {53, 2}}), "100 0");
    variables::release("dphrekap");
}

TEST(VatCoefficientSettlement, TheYearlyCodeFollowsTheRevenueOfTheLedgerAndThePayersKind) {
    struct Case {
        int kind;
        int revenue;
        const char* code;
    };
    // The upper limit differs at its edge: exactly 10,000,000 stays M for kind 1 but gives M10 for
    // kind 2, while 2,000,000 counts as reached for both.
    const std::vector<Case> cases{
        {1, 10000001, "M10"}, {1, 10000000, "M"}, {1, 2000000, "M"}, {1, 1999999, "Q"},
        {2, 1999999, "Q2"},   {2, 2000000, "Q"},  {2, 9999999, "Q"}, {2, 10000000, "M10"},
    };
    for (const Case& each : cases) {
        Year year;
        session().gdatum = Date(2026, 12, 31);
        Year::payer(each.kind);
        // The return's base of 100 must not enter the revenue: added to 1,999,999 it would pass
        // 2,000,000 and turn Q into M.
        const DocumentNumber december = year.vatReturn(Date(2026, 12, 31), {{"A", 0, 100}});
        // Revenue credited on 604 and 602, a debit on 604 taken off, and a cancelled line left out.
        Year::line(december, "604", Date(2026, 6, 30), each.revenue - 1000);
        // With the debit below, the amounts give the case's revenue: for 2,000,000 they are
        // 1,999,000 + 1,500 - 500.
        Year::line(december, "602", Date(2026, 6, 30), 1500);
        {
            // line() can write neither a debit nor a cancelled line, so these two are inserted
            // directly.
            Cursor lines = Year::journal().open(uckohb::table);
            lines.insert({{uckohb::doklad, december},
                          {uckohb::pricina, "A"},
                          {uckohb::ucetno, "604"},
                          {uckohb::ucstr, true},
                          {uckohb::datum, Date(2026, 7, 1)},
                          {uckohb::castka, 500}},
                         WriteContext(Year::journal()));
            // Large enough that counting it would lift any of the cases above 10,000,000 and turn
            // its code into M10.
            lines.insert({{uckohb::doklad, december},
                          {uckohb::pricina, "A"},
                          {uckohb::ucetno, "604"},
                          {uckohb::ucstr, false},
                          {uckohb::datum, Date(2026, 7, 1)},
                          {uckohb::castka, 99999999},
                          {uckohb::zruseno, true}},
                         WriteContext(Year::journal()));
        }
        Year::print(december);
        EXPECT_EQ(Year::code(), each.code) << each.kind << " " << each.revenue;
        variables::release("dphrekap");
    }
}

} // namespace
} // namespace tavelorn
