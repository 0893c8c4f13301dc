#include "handles/syjedn.h"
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

const QString march311 = "!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026}) .AND. UCETNO = \"311\"";

/// The account 311 against the bank 221 on the days around March 2026: a debit of 100 on the last day of
/// February, 10 on the first of March, a credit of 5 on its last day, a debit of 1 000 on the first of
/// April, and a debit of 7 without a date. The accounting unit closed 2025; the working date is 15 May.
class AccountTurnoverEdges : public testing::Test, protected LedgerLines {
protected:
    AccountTurnoverEdges() {
        session().gdatum = Date(2026, 5, 15);
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("UC", session().gucakt));
        units.update({{syjedn::uzdat, Date(2025, 12, 31)}});
        line(Date(2026, 2, 28), true, 100);
        line(Date(2026, 3, 1), true, 10);
        line(Date(2026, 3, 31), false, 5);
        line(Date(2026, 4, 1), true, 1000);
        line(Date(), true, 7);
    }

    static void line(Date day, bool debit, int amount) {
        post(day, {{"311", debit, amount}, {"221", !debit, amount}});
    }

    static QStringList structure() {
        QStringList fields;
        for (const FieldDefinition& field :
             workAreas::get(workAreas::selected()).shape()->definition().fields)
            fields << field.name + " " + field.typeText();
        return fields;
    }

    TestFirm firm{{registerRules, registerReports}};
};

TEST_F(AccountTurnoverEdges, EachResultHasTheFieldsOfItsLayoutInTheirOrder) {
    selectJournal(march311);
    const QStringList journalFields = [] {
        QStringList fields;
        for (const FieldDefinition& field : workAreas::get("journal").shape()->definition().fields)
            fields << field.name + " " + field.typeText();
        return fields;
    }();

    registry().call("GENUCSTAV");
    EXPECT_THAT(structure(), ElementsAre("UCETNO C 10", "DATUM D", "UCSTR L", "CASTKA N 15,2",
                                         "DCASTKA N 15,2", "SCASTKA N 15,2"));
    registry().call("RMUCSTAV");

    selectJournal(march311);
    registry().call("GENUCOBRO");
    EXPECT_EQ(structure(), journalFields);
    registry().call("RMUCSTAV");

    selectJournal(march311);
    registry().call("GENUCOBRON");
    EXPECT_THAT(structure(), ElementsAre("UCETNO C 10", "MINDAT D", "MAXDAT D", "POCMD N 14,2",
                                         "POCDAL N 14,2", "MD N 14,2", "DAL N 14,2"));
    registry().call("RMUCOBRON");
}

/// The first and the last day of the range are in the period; the day before it and a line without a date
/// open the account (100 + 7); the day after it counts nowhere. Period: debit 10, credit 5.
TEST_F(AccountTurnoverEdges, TheBoundsOfTheRangeBelongToThePeriodAndAnUndatedLineOpensTheAccount) {
    selectJournal(march311);
    registry().call("GENUCOBRO");
    EXPECT_THAT(resultRows({"UCETNO", "DATUM", "CASTKA", "SCASTKA", "DCASTKA"}),
                ElementsAre("311 01.03.2026 107.00 107.00 0.00", "311  5.00 10.00 5.00",
                            "311 31.03.2026 112.00 117.00 5.00"));
    registry().call("RMUCSTAV");

    selectJournal(march311);
    registry().call("GENUCOBRON");
    EXPECT_THAT(resultRows({"UCETNO", "MINDAT", "MAXDAT", "POCMD", "POCDAL", "MD", "DAL"}),
                ElementsAre("311 01.03.2026 31.03.2026 107.00 0.00 10.00 5.00"));
    registry().call("RMUCOBRON");
}

/// The balance sums the sides of every line the filter lets through and takes the date, side and amount of
/// the account's first line by date, which is the undated one when the filter names no date.
TEST_F(AccountTurnoverEdges, TheBalanceKeepsTheDateSideAndAmountOfTheAccountsFirstLine) {
    const struct {
        QString filter;
        QString row;
    } cases[] = {
        {march311, "311 10.00 5.00 01.03.2026 true 10.00"},
        {"UCETNO = \"311\"", "311 1117.00 5.00  true 7.00"},
        {"UCETNO = \"311\" .AND. DATUM >= {31.3.2026}", "311 1000.00 5.00 31.03.2026 false 5.00"},
    };
    for (const auto& each : cases) {
        selectJournal(each.filter);
        registry().call("GENUCSTAV");
        EXPECT_THAT(resultRows({"UCETNO", "SCASTKA", "DCASTKA", "DATUM", "UCSTR", "CASTKA"}),
                    ElementsAre(each.row))
            << each.filter.toStdString();
        registry().call("RMUCSTAV");
    }
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// Without a row of the accounting unit there is no closing date: the period starts on the empty date, so
/// only the undated line opens the account and every dated one is in the period, up to the working date.
TEST_F(AccountTurnoverEdges, WithoutTheAccountingUnitsRowThePeriodStartsOnTheEmptyDate) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("UC", session().gucakt));
    units.remove();
    selectJournal("!ZRUSENO .AND. UCETNO = \"311\"");
    registry().call("GENUCOBRO");
    EXPECT_THAT(resultRows({"UCETNO", "DATUM", "CASTKA", "SCASTKA", "DCASTKA"}),
                ElementsAre("311  7.00 7.00 0.00", "311  1105.00 1110.00 5.00",
                            "311 15.05.2026 1112.00 1117.00 5.00"));
    registry().call("RMUCSTAV");
}

} // namespace
} // namespace tavelorn
