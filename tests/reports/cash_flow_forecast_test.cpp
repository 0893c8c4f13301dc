// The daily cash-flow forecast of a financial analysis, called as its report's before-print formula calls it,
// over analysis items, headers and ledger lines written straight into the store; each day worked by hand.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucfapl.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class CashFlowForecast : public testing::Test {
protected:
    CashFlowForecast() { session().gdatum = Date(2026, 3, 16); }
    ~CashFlowForecast() override { registry().call("DELUCFANL"); }

    void item(const QString& code, const Changes& fields) const {
        Record row = firm.unit("UC").open(ucfapl::table).newRecord();
        row.set({{ucfapl::analyza, "CF"}, {ucfapl::kod, code}});
        row.set(fields);
        firm.unit("UC").open(ucfapl::table).insert(row);
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static DocumentNumber document(const Changes& fields = {}) {
        Record values = openHeaders(journal()).newRecord();
        values.set({{sypohb::mena, "Kč"}});
        values.set(fields);
        return openHeaders(journal()).insert(values, WriteContext(journal()))[sypohb::doklad];
    }

    static void line(const QString& account, bool debit, int amount, Date day,
                     const DocumentNumber& openItem = {}, const QString& cause = "B",
                     bool cancelled = false) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document()},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::saldo, openItem},
                     {uckohb::zruseno, cancelled}},
                    WriteContext(journal()));
    }

    static void run(const QString& filter) {
        registry().call("DELUCFANL");
        workAreas::close("zdroj");
        workAreas::add("zdroj", journal().open(uckohb::table)).setFilter(Formula(filter));
        workAreas::select("zdroj");
        EXPECT_EQ(Formula("GENUCFANL('CF')").evaluate(), Value(true));
        EXPECT_EQ(workAreas::selected(), "DOCUCFANL");
    }

    /// The days that moved anything, and the first and last, as "day in out total-in total-out outside-in
    /// outside-out".
    static QStringList days() {
        QStringList all;
        Cursor rows = workAreas::get("DocUcFAnl").clone();
        const int count = rows.rowCount();
        int index = 0;
        for (const Record& row : rows.all()) {
            ++index;
            QStringList values{czech::date(row.value("DATUM").as<Date>()).left(5)};
            bool moved = false;
            for (const char* field : {"PRIJEM", "VYDEJ", "CPRIJEM", "CVYDEJ", "VPRIJEM", "VVYDEJ"}) {
                const Decimal amount = row.value(field).as<Decimal>();
                values << amount.toString();
                if (QString(field) != "CPRIJEM" && QString(field) != "CVYDEJ" && amount != 0)
                    moved = true;
            }
            if (moved || index == 1 || index == 2 || index == count)
                all << values.join(u' ');
        }
        return all;
    }

    const TestFirm firm{{registerRules, registerReports}};
};

TEST_F(CashFlowForecast, PlannedItemsFallOnTheirDaysAfterTheWorkingDate) {
    item("NAJEM", {{ucfapl::den, 31}, {ucfapl::stavstr, 2}, {ucfapl::castka, 100}}); // the last of each month
    item("DOTACE", {{ucfapl::den, 30}, {ucfapl::stavstr, 1}, {ucfapl::castka, 10}}); // none in February
    item("VKLAD", {{ucfapl::den, 1}, {ucfapl::mesic, 4}, {ucfapl::stavstr, 1}, {ucfapl::castka, 500}});
    item("LONI", {{ucfapl::den, 1}, {ucfapl::mesic, 3}, {ucfapl::stavstr, 1}, {ucfapl::castka, 999}}); // past
    item("NIKDY", {{ucfapl::stavstr, 1}, {ucfapl::castka, 777}}); // no day
    item("JINE", {{ucfapl::den, 5}, {ucfapl::castka, 5}});
    Cursor other = firm.unit("UC").open(ucfapl::table);
    ASSERT_TRUE(other.locate([](const Record& row) { return row[ucfapl::kod] == u"JINE"; }));
    other.update({{ucfapl::analyza, "JINA"}}); // another analysis
    // Up to 30 April: from 1 January, the opening row on 31 December; the working date is 16 March.
    run("DATUM <= {30.4.2026}");
    EXPECT_EQ(workAreas::get("DocUcFAnl").rowCount(), 1 + 120);
    EXPECT_THAT(days(),
                ElementsAre("31.12 0 0 0 0 0 0", "01.01 0 0 0 0 0 0", "30.03 10 0 10 0 0 0",
                            "31.03 0 100 10 100 0 0", "01.04 500 0 510 100 0 0", "30.04 10 100 520 200 0 0"));

    // A bound "less than" ends the day before, "greater than" begins the day after.
    run("DATUM < {31.3.2026}");
    EXPECT_THAT(days(), ElementsAre("31.12 0 0 0 0 0 0", "01.01 0 0 0 0 0 0", "30.03 10 0 10 0 0 0"));
    // From 1 April to 31 December: the opening row holds 30 and 31 March; the 30th every month but February,
    // the last day of each month, nothing in January of the next year.
    run("DATUM > {31.3.2026}");
    EXPECT_THAT(days(),
                ElementsAre("31.03 10 100 10 100 0 0", "01.04 500 0 510 100 0 0", "30.04 10 100 520 200 0 0",
                            "30.05 10 0 530 200 0 0", "31.05 0 100 530 300 0 0", "30.06 10 100 540 400 0 0",
                            "30.07 10 0 550 400 0 0", "31.07 0 100 550 500 0 0", "30.08 10 0 560 500 0 0",
                            "31.08 0 100 560 600 0 0", "30.09 10 100 570 700 0 0", "30.10 10 0 580 700 0 0",
                            "31.10 0 100 580 800 0 0", "30.11 10 100 590 900 0 0", "30.12 10 0 600 900 0 0",
                            "31.12 0 100 600 1000 0 0"))
        << "nothing in January of the next year for the last of the month";
}

TEST_F(CashFlowForecast, AccountItemsTakeTheirLinesByPostingDueOrSetDay) {
    item("BANKA", {{ucfapl::ucetno, "221"}, {ucfapl::typakce, 1}, {ucfapl::fapodm, "&.CASTKA > 100"}});
    item("ODBER", {{ucfapl::ucetno, "311"}, {ucfapl::typakce, 2}});
    item("DPH", {{ucfapl::ucetno, "343"}, {ucfapl::den, 25}});
    line("221", true, 300, Date(2026, 3, 10));
    line("2211", false, 50, Date(2026, 3, 12));                // a sub-account, outside the condition
    line("2212", true, 900, Date(2026, 3, 12), {}, "B", true); // cancelled
    line("221", true, 800, Date(2026, 3, 13), {}, "X");        // cause X
    line("22", true, 700, Date(2026, 3, 13));                  // not of the account
    // An invoice due on 20 March and its first payment, netted on its due date on its side.
    const DocumentNumber invoice = document({{sypohb::spldat, Date(2026, 3, 20)}, {sypohb::ucstr, true}});
    line("311", false, 210, Date(2026, 3, 8), invoice);
    line("311", true, 1210, Date(2026, 3, 5), invoice);
    line("343", false, 70, Date(2026, 3, 10)); // to the 25th of the next month
    run("BETWEEN(DATUM, {1.3.2026}, {30.4.2026})");
    EXPECT_THAT(days(), ElementsAre("28.02 0 0 0 0 0 0", "01.03 0 0 0 0 0 0", "10.03 300 0 300 0 0 0",
                                    "12.03 0 0 300 0 0 50", "20.03 1000 0 1300 0 0 0",
                                    "25.04 0 70 1300 70 0 0", "30.04 0 0 1300 70 0 0"));

    // Open already: only selected until its remover runs.
    workAreas::select("zdroj");
    Formula("GENUCFANL('CF')").evaluate();
    EXPECT_EQ(workAreas::selected(), "DOCUCFANL");
    EXPECT_EQ(Formula("DELUCFANL()").evaluate(), Value(false));
    EXPECT_FALSE(workAreas::find("DocUcFAnl"));
    EXPECT_FALSE(workAreas::find("DocDetUcFAnl"));
}

TEST_F(CashFlowForecast, WithoutADateTheDaysRunFromTheUnitsClosingDateToTheWorkingDate) {
    // The accounting unit closed on 10 March, the working date 16 March: the opening row of 9 March holds the
    // 40 of 5 March, then 10 to 16 March, the 300 of 12 March on its day.
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("UC", session().gucakt));
    units.update({{syjedn::uzdat, Date(2026, 3, 10)}});
    item("BANKA", {{ucfapl::ucetno, "221"}, {ucfapl::typakce, 1}});
    line("221", true, 40, Date(2026, 3, 5));
    line("221", true, 300, Date(2026, 3, 12));
    run("!ZRUSENO");
    EXPECT_EQ(workAreas::get("DocUcFAnl").rowCount(), 1 + 7);
    EXPECT_THAT(days(), ElementsAre("09.03 40 0 40 0 0 0", "10.03 0 0 40 0 0 0", "12.03 300 0 340 0 0 0",
                                    "16.03 0 0 340 0 0 0"));
}

TEST_F(CashFlowForecast, LinesWithoutAnOpenItemNetUndatedAndDay31IsTheLastOfTheLinesOwnMonth) {
    // Due-date item 311: a debit of 100 and a credit of 30 without an open item make one movement of no date
    // on the expenditure side, −100 + 30 = −70, counted in the opening row. Set-day item 343 with day 31: the
    // credit of 70 of 10 March moves to 31 March.
    item("ODBER", {{ucfapl::ucetno, "311"}, {ucfapl::typakce, 2}});
    item("DPH", {{ucfapl::ucetno, "343"}, {ucfapl::den, 31}});
    line("311", true, 100, Date(2026, 3, 5));
    line("311", false, 30, Date(2026, 3, 6));
    line("343", false, 70, Date(2026, 3, 10));
    run("BETWEEN(DATUM, {1.3.2026}, {31.3.2026})");
    EXPECT_THAT(days(), ElementsAre("28.02 0 -70 0 -70 0 0", "01.03 0 0 0 -70 0 0", "31.03 0 70 0 0 0 0"));
}

} // namespace
} // namespace tavelorn
