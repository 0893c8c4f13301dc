#include "output/journal_entries.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "handles/syspol.h"
#include "handles/uctype.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The month's turnover report, whose lines are related to the chart of accounts, under a criterion on a
/// field of the chart: "@" of the criterion's expression stands for the chart as the report opened it.
class MonthResultsRelatedCondition : public testing::Test {
protected:
    MonthResultsRelatedCondition() {
        shell.logIn();
        session().gdatum = Date(2026, 5, 15);
        const Unit journal(session().firm(), "UD", "01");
        postByHand(journal, Date(2026, 3, 2), {{"221", true, 100}, {"311", false, 100}});
        postByHand(journal, Date(2026, 3, 9), {{"501", true, 40}, {"211", false, 40}});
        Cursor chart = Unit(session().firm(), "UC", "01").open(uctype::table, "ucetno");
        for (const auto& [account, type] :
             {std::pair{"211", "A"}, {"221", "A"}, {"311", "A"}, {"501", "N"}}) {
            EXPECT_TRUE(chart.seek(QString(account))) << account;
            chart.update({{uctype::ucettyp, QString(type)}});
        }
    }

    static void criterionOnTheChart(bool ticked) {
        Cursor criteria = openTable(syspol::table);
        Record row = criteria.newRecord();
        row.set({{syspol::sestkod, "UCMESOBR"},
                 {syspol::poradi, 3},
                 {syspol::sestpol, "UCETTYP"},
                 {syspol::ivyraz, "@.UCETTYP"},
                 {syspol::typvyber, "C"},
                 {syspol::typzprac, "="},
                 {syspol::nazev, "Typ účtu"},
                 {syspol::vyber, "N"},
                 {syspol::zpracovat, ticked}});
        criteria.insert(row);
    }

    /// The accounts of the month result and each one's debit and credit of the month (March is not the
    /// working date's month, so its lines are in the earlier months' columns).
    static QStringList shownAccounts() {
        QStringList rows;
        Cursor result = workAreas::get("DocUcObr").clone();
        for (const Record& row : result.all())
            rows << row.value("UCETNO").text().trimmed() + " " + row.value("MMD").as<Decimal>().toString(2) +
                        " " + row.value("MDAL").as<Decimal>().toString(2);
        return rows;
    }

    User& open() {
        return user.start([] { registry().call("GENSEST", {"UCMESOBR", "01", "UCKOHB10"}); });
    }

    TestShell shell;
    User& user = shell.user;
};

// Hand working: without the criterion every account of the journal has its row (211 credit 40, 221 debit
// 100, 311 credit 100, 501 debit 40); with "@.UCETTYP = N" ticked only the lines whose chart row is of type N
// are summed: 501 alone, debit 40.
TEST_F(MonthResultsRelatedCondition, ACriterionOnTheChartSumsOnlyTheLinesWhoseAccountMeetsIt) {
    criterionOnTheChart(false);
    open().click("Zobrazit");
    EXPECT_THAT(shownAccounts(),
                ElementsAre("211 0.00 40.00", "221 100.00 0.00", "311 0.00 100.00", "501 40.00 0.00"));
    user.click("Zavřít").click("Skončit");

    Cursor criteria = openTable(syspol::table);
    for (bool more = criteria.top(); more; more = criteria.next())
        if (criteria.record()[syspol::sestkod].trimmed() == "UCMESOBR" &&
            criteria.record()[syspol::poradi] == 3)
            criteria.update({{syspol::zpracovat, true}});
    open().click("Zobrazit");
    EXPECT_THAT(shownAccounts(), ElementsAre("501 40.00 0.00"));
    user.click("Zavřít").click("Skončit");
}

} // namespace
} // namespace tavelorn
