#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "reports/ledger_lines.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString march = "!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026}) .AND. UCETNO = \"3\"";

/// Accounts of group 3 with lines before, in and after March 2026, each against the bank account 221:
/// 311 opens with 1 000 of December, has 200 and -50 in March and 70 in April; 321 has only a credit of 300
/// in March; 315 has only a line of February; 331 has lines in February and April but none in March; 336
/// begins in April. The accounting unit closed 2025.
class AccountBalances : public testing::Test, protected LedgerLines {
protected:
    AccountBalances() {
        session().gdatum = Date(2026, 5, 15);
        changeAccountingUnit(Date(2025, 12, 31));
        line(Date(2025, 12, 10), "311", true, 1000);
        line(Date(2026, 3, 5), "311", true, 200);
        line(Date(2026, 3, 20), "311", false, 50);
        line(Date(2026, 4, 10), "311", true, 70);
        line(Date(2026, 3, 15), "321", false, 300);
        line(Date(2026, 2, 10), "315", true, 40);
        line(Date(2026, 2, 5), "331", false, 10);
        line(Date(2026, 4, 5), "331", false, 20);
        line(Date(2026, 4, 10), "336", true, 5);
    }

    static void line(Date day, const QString& account, bool debit, int amount) {
        post(day, {{account, debit, amount}, {"221", !debit, amount}});
    }

    static void changeAccountingUnit(Date closed) {
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("UC", session().gucakt));
        units.update({{syjedn::uzdat, closed}});
    }

    TestFirm firm{{registerRules, registerReports}};
};

TEST_F(AccountBalances, TheBalanceSumsEachSideOfTheFilteredLinesAndLeavesTheSourceAsItWas) {
    Cursor& source = selectJournal(march);
    source.orderBy("DATUM");
    EXPECT_TRUE(registry().call("GENUCSTAV").logical());
    EXPECT_EQ(workAreas::selected(), "DOCUCSTAV");
    EXPECT_THAT(resultRows({"UCETNO", "SCASTKA", "DCASTKA", "DATUM"}),
                ElementsAre("311 200.00 50.00 05.03.2026", "321 0.00 300.00 15.03.2026"));
    EXPECT_EQ(source.filter().text(), march);
    EXPECT_EQ(source.order().tag, "DATUM");

    // A second call without the remover finds the result built: a changed filter changes nothing.
    selectJournal(march + " .AND. UCETNO = \"321\"");
    registry().call("GENUCSTAV");
    EXPECT_EQ(resultRows({"UCETNO"}).size(), 2);
    registry().call("RMUCSTAV");
    selectJournal(march + " .AND. UCETNO = \"9\"");
    registry().call("GENUCSTAV");
    EXPECT_THAT(resultRows({"UCETNO"}), IsEmpty());
}

TEST_F(AccountBalances, TurnoverHasAnOpeningARowOfThePeriodWhereThereAreLinesAndAClosing) {
    selectJournal(march);
    registry().call("GENUCOBRO");
    EXPECT_THAT(resultRows({"UCETNO", "DATUM", "CASTKA", "SCASTKA", "DCASTKA"}),
                ElementsAre("311 01.03.2026 1000.00 1000.00 0.00", "311  150.00 200.00 50.00",
                            "311 31.03.2026 1150.00 1200.00 50.00", //
                            "315 01.03.2026 40.00 40.00 0.00", "315 31.03.2026 40.00 40.00 0.00",
                            "321 01.03.2026 0.00 0.00 0.00", "321  -300.00 0.00 300.00",
                            "321 31.03.2026 -300.00 0.00 300.00", //
                            "331 01.03.2026 -10.00 0.00 10.00", "331 31.03.2026 -10.00 0.00 10.00",
                            "336 01.03.2026 0.00 0.00 0.00", "336 31.03.2026 0.00 0.00 0.00"));
    EXPECT_TRUE(workAreas::get("journal").filter().isEmpty());
}

TEST_F(AccountBalances, WithoutADateClauseThePeriodRunsFromTheClosingDateToTheWorkingDate) {
    const struct {
        Date closed;
        QStringList rows;
    } cases[] = {
        // Lines after the working date belong to the period too.
        {Date(2025, 12, 31), {"311 31.12.2025 1000.00", "311  220.00", "311 15.05.2026 1220.00"}},
        // Without a closing date every dated line is in the period.
        {Date(), {"311  0.00", "311  1220.00", "311 15.05.2026 1220.00"}},
    };
    for (const auto& each : cases) {
        changeAccountingUnit(each.closed);
        selectJournal("!ZRUSENO .AND. UCETNO = \"311\"");
        registry().call("GENUCOBRO");
        EXPECT_EQ(resultRows({"UCETNO", "DATUM", "CASTKA"}), each.rows)
            << czech::date(each.closed).toStdString();
        registry().call("RMUCSTAV");
    }
}

TEST_F(AccountBalances, TheTrialBalanceHasARowPerAccountAndNothingForOneThatBeginsAfterThePeriod) {
    selectJournal(march);
    registry().call("GENUCOBRON");
    EXPECT_EQ(workAreas::selected(), "DOCOBRO");
    const QStringList expected{
        "311 01.03.2026 31.03.2026 1000.00 0.00 200.00 50.00",
        "315 01.03.2026 31.03.2026 40.00 0.00 0.00 0.00", "321 01.03.2026 31.03.2026 0.00 0.00 0.00 300.00",
        "331 01.03.2026 31.03.2026 0.00 10.00 0.00 0.00", "336 01.03.2026 31.03.2026 0.00 0.00 0.00 0.00"};
    const QStringList fields{"UCETNO", "MINDAT", "MAXDAT", "POCMD", "POCDAL", "MD", "DAL"};
    EXPECT_EQ(resultRows(fields), expected);
    selectJournal(march + " .AND. UCETNO = \"311\"");
    registry().call("GENUCOBRON");
    EXPECT_EQ(resultRows(fields), expected) << "an open result is only selected again";
    registry().call("RMUCOBRON");
    EXPECT_EQ(workAreas::find("DocObRo"), nullptr);
    registry().call("RMUCOBRON");
}

/// A year's closing writes the account totals of the closed year beside its result into the next year (cause
/// "X"), and a line may be kept out of the balances on purpose ("Y"): the balances, the turnover and the
/// trial balance count neither, before the period nor in it.
TEST_F(AccountBalances, TheClosingsAccountTotalsAndTheLinesKeptOutCountInNoBalance) {
    Cursor lines = journal().open(uckohb::table);
    const DocumentNumber closing = post(Date(2026, 1, 1), {});
    for (const auto& [cause, day, account, debit] :
         {std::tuple{"X", Date(2026, 1, 1), "311", true}, std::tuple{"X", Date(2026, 3, 1), "321", false},
          std::tuple{"Y", Date(2026, 2, 1), "331", true}, std::tuple{"Y", Date(2026, 3, 10), "311", false}})
        lines.insert({{uckohb::doklad, closing},
                      {uckohb::pricina, cause},
                      {uckohb::ucetno, account},
                      {uckohb::ucstr, debit},
                      {uckohb::datum, day},
                      {uckohb::castka, 700}},
                     WriteContext(journal()));

    selectJournal(march);
    registry().call("GENUCSTAV");
    EXPECT_THAT(resultRows({"UCETNO", "SCASTKA", "DCASTKA"}),
                ElementsAre("311 200.00 50.00", "321 0.00 300.00"));
    registry().call("RMUCSTAV");
    selectJournal(march);
    registry().call("GENUCOBRON");
    EXPECT_THAT(resultRows({"UCETNO", "POCMD", "POCDAL", "MD", "DAL"}),
                ElementsAre("311 1000.00 0.00 200.00 50.00", "315 40.00 0.00 0.00 0.00",
                            "321 0.00 0.00 0.00 300.00", "331 0.00 10.00 0.00 0.00",
                            "336 0.00 0.00 0.00 0.00"));
    registry().call("RMUCOBRON");
}

} // namespace
} // namespace tavelorn
