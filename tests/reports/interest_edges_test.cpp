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

/// Interest on open items of March 2026 at 10 % a year, the working date 15 May 2026 (365 days a year).
class InterestEdges : public testing::Test, protected LedgerLines {
protected:
    InterestEdges() { session().gdatum = Date(2026, 5, 15); }

    static DocumentNumber header(Date issued, Date due) {
        return openHeaders(journal()).insert(
            {{sypohb::mena, "Kč"}, {sypohb::vystdat, issued}, {sypohb::phdat, issued}, {sypohb::spldat, due}},
            WriteContext(journal()))[sypohb::doklad];
    }

    static void line(const DocumentNumber& item, const QString& account, const QString& cause, bool debit,
                     int amount, Date day) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, item},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::saldo, item}},
                    WriteContext(journal()));
    }

    TestFirm firm{{registerRules, registerReports}};
};

/// By hand, 30 days from 1 to 31 March:
/// - 311, 36 500 since February: 36 500 × 10 × 30 / 36 500 = 300;
/// - 312, 1 000 in February less 400 paid on the first day of the period: 600 opens it, 600 × 10 × 30 /
///   36 500 = 4,93;
/// - 313, 1 000 on the first day and nothing earlier: a day row of no interest, then 1 000 × 10 × 30 /
///   36 500 = 8,22;
/// - 314, 1 000 on 10 March paid in April: 1 000 × 10 × 21 / 36 500 = 5,75, the payment changes nothing.
TEST_F(InterestEdges, TheDaysAroundThePeriodDecideTheOpeningAndTheRowsOfEachItem) {
    const DocumentNumber a = header(Date(2026, 2, 10), {});
    line(a, "311", "A", true, 36500, Date(2026, 2, 10));
    const DocumentNumber b = header(Date(2026, 2, 10), {});
    line(b, "312", "A", true, 1000, Date(2026, 2, 10));
    line(b, "312", "Z", false, 400, Date(2026, 3, 1));
    const DocumentNumber c = header(Date(2026, 3, 1), {});
    line(c, "313", "A", true, 1000, Date(2026, 3, 1));
    const DocumentNumber d = header(Date(2026, 3, 10), {});
    line(d, "314", "A", true, 1000, Date(2026, 3, 10));
    line(d, "314", "Z", false, 1000, Date(2026, 4, 5));

    Cursor& source = selectJournal(
        "!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026}) .AND. UCETNO = \"31\" .AND. prkod = \"\"");
    registry().call("GENUROKY", {10});
    EXPECT_EQ(workAreas::selected(), "DOCUROKY");
    EXPECT_THAT(resultRows({"UCETNO", "DATUM", "CASTKA", "ODKAZN"}),
                ElementsAre("311 01.03.2026 36500.00 0.00", "311 31.03.2026 36500.00 300.00", //
                            "312 01.03.2026 600.00 0.00", "312 31.03.2026 600.00 4.93",       //
                            "313 01.03.2026 0.00 0.00", "313 01.03.2026 1000.00 0.00",
                            "313 31.03.2026 1000.00 8.22", //
                            "314 01.03.2026 0.00 0.00", "314 10.03.2026 1000.00 0.00",
                            "314 31.03.2026 1000.00 5.75"));
    // The source gets its filter back as it was written: in capitals its texts would choose other rows.
    EXPECT_EQ(
        source.filter().text(),
        "!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026}) .AND. UCETNO = \"31\" .AND. prkod = \"\"");
    registry().call("RMUROKY");

    selectJournal("!ZRUSENO .AND. UCETNO = \"9\"");
    registry().call("GENUROKY", {10});
    EXPECT_TRUE(resultRows({"UCETNO"}).isEmpty());
    registry().call("RMUROKY");
}

/// A leap working year has 366 days: 36 600 × 10 × 30 / 36 600 = 300.
TEST_F(InterestEdges, TheYearOfTheWorkingDateGivesTheDaysOfTheYear) {
    session().gdatum = Date(2024, 5, 15);
    const DocumentNumber a = header(Date(2024, 2, 10), {});
    line(a, "311", "A", true, 36600, Date(2024, 2, 10));
    selectJournal("!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2024},{31.3.2024})");
    registry().call("GENUROKY", {10});
    EXPECT_THAT(resultRows({"DATUM", "CASTKA", "ODKAZN"}),
                ElementsAre("01.03.2024 36600.00 0.00", "31.03.2024 36600.00 300.00"));
    registry().call("RMUROKY");
}

/// Daily factor 0,001. An invoice due on 10 March whose header line is dated 15 March opens with that line
/// alone from the due date: 1 000, then 400 paid on 20 March (1 000 × 0,001 × 10 = 10), closing on
/// 31 March with 600 × 0,001 × 11 = 6,6. An item whose document is gone is due on its first line's day:
/// 500 from 12 March to 31 March, 500 × 0,001 × 19 = 9,5.
TEST_F(InterestEdges, TheDueDateFallsBackToTheFirstLineAndALateHeaderLineOpensAlone) {
    const DocumentNumber invoice = header(Date(2026, 3, 1), Date(2026, 3, 10));
    line(invoice, "311", "A", true, 1000, Date(2026, 3, 15));
    line(invoice, "311", "Z", false, 400, Date(2026, 3, 20));
    const DocumentNumber gone("UD0199999998");
    line(gone, "315", "Z", true, 500, Date(2026, 3, 12));
    selectJournal("!ZRUSENO .AND. DATUM <= {31.3.2026}");
    registry().call("GENFUROKY", {Decimal::parse("0.001").value()});
    EXPECT_EQ(workAreas::selected(), "DOCFUROKY");
    EXPECT_THAT(resultRows({"UCETNO", "DATUM", "CASTKA", "ODKAZN"}),
                ElementsAre("311 10.03.2026 1000.00 0.00", "311 20.03.2026 600.00 10.00",
                            "311 31.03.2026 600.00 6.60", //
                            "315 12.03.2026 500.00 0.00", "315 31.03.2026 500.00 9.50"));
    registry().call("RMFUROKY");
}

} // namespace
} // namespace tavelorn
