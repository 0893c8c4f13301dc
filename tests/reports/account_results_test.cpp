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

class AccountResults : public testing::Test, protected LedgerLines {
protected:
    TestFirm firm{{registerRules, registerReports}};
};

TEST_F(AccountResults, EachAccountOfTheTwoTypesHasItsBalanceInTheColumnOfItsType) {
    // The same lines on an expense account (N) and a revenue account (V): credit 500, debit 200. An asset
    // account (A) with lines and an expense account without any get no row; neither does a line that the
    // filter leaves out.
    for (const QString account : {"501", "604", "311"}) {
        post(Date(2026, 3, 2), {{account, false, 500}, {"221", true, 500}});
        post(Date(2026, 3, 9), {{account, true, 200}, {"221", false, 200}});
    }
    post(Date(2026, 4, 1), {{"502", true, 900}, {"221", false, 900}});
    const Cursor& source = selectJournal("!ZRUSENO .AND. DATUM < {1.4.2026}");
    registry().call("GENUCVYSL", {"N", "V"});
    EXPECT_EQ(workAreas::selected(), "DOCUCVYSL");
    EXPECT_THAT(resultRows({"UCETNO", "UCSTR", "CASTKA", "SCASTKA", "DCASTKA"}),
                ElementsAre("501 true -300.00 -300.00 0.00", "604 false -300.00 0.00 300.00"));
    EXPECT_EQ(source.filter().text(), "!ZRUSENO .AND. DATUM < {1.4.2026}");

    selectJournal("!ZRUSENO");
    registry().call("GENUCVYSL", {"N", "V"});
    EXPECT_EQ(resultRows({"UCETNO"}).size(), 2) << "an open result is only selected again";
    registry().call("RMUCVYSL");
    EXPECT_EQ(workAreas::find("DocUcVysl"), nullptr);
}

TEST_F(AccountResults, VatTotalsSumEachSideOfEveryAccountAndCodeAnew) {
    post(Date(2026, 3, 2), {{"343", true, 210, "T21", 1000}, {"321", false, 210}});
    post(Date(2026, 3, 3), {{"343", true, 120, "T12", 1000}, {"321", false, 120}});
    post(Date(2026, 3, 4), {{"343", false, 42, "T21", 200}, {"311", true, 42}});
    selectJournal("!ZRUSENO .AND. UCETNO = \"343\"");
    registry().call("GENUCDPH", {true});
    EXPECT_EQ(workAreas::selected(), "DOCUCDPH");
    const QStringList fields{"UCETNO", "ODKAZC", "CASTKA", "ODKAZN", "DCASTKA", "SCASTKA", "DOKLAD", "SALDO"};
    EXPECT_THAT(resultRows(fields), ElementsAre("343 T12 120.00 1000.00 0.00 0.00 120.00 1000.00",
                                                "343 T21 210.00 1000.00 42.00 200.00 210.00 1000.00"));

    // It is built again at every call, with what the filter lets through then.
    selectJournal("!ZRUSENO .AND. UCETNO = \"343\" .AND. UCSTR");
    registry().call("GENUCDPH", {true});
    EXPECT_THAT(resultRows({"ODKAZC", "DCASTKA"}), ElementsAre("T12 0.00", "T21 0.00"));
    registry().call("RMUCDPH");
    EXPECT_EQ(workAreas::find("DocUcDPH"), nullptr);
}

} // namespace
} // namespace tavelorn
