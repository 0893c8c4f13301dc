#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Two receivables left unpaid, one of 10 January 2019 for 1 000 and one of 10 January 2021 for 500, on
/// the account 311, and the working date 15 May 2026: the generators read their period out of the filter
/// that the report generator composes.
class PeriodOfTheFilter : public testing::Test {
protected:
    PeriodOfTheFilter() {
        session().gdatum = Date(2026, 5, 15);
        receivable(Date(2019, 1, 10), 1000);
        receivable(Date(2021, 1, 10), 500);
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    static DocumentNumber receivable(Date day, int amount) {
        const DocumentNumber document =
            openHeaders(journal()).insert({{sypohb::mena, "Kč"},
                                           {sypohb::vystdat, day},
                                           {sypohb::phdat, day},
                                           {sypohb::ucstr, true},
                                           {sypohb::castka, amount},
                                           {sypohb::devcastka, amount}},
                                          WriteContext(journal()))[sypohb::doklad];
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "A"},
                     {uckohb::ucetno, "311"},
                     {uckohb::ucstr, true},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::saldo, document}},
                    WriteContext(journal()));
        return document;
    }

    /// The journal selected under the filter, as the report generator leaves it, and the formula run.
    static void run(const QString& filter, const QString& formula) {
        if (!workAreas::find("zdroj"))
            workAreas::add("zdroj", journal().open(uckohb::table));
        workAreas::get("zdroj").setFilter(filter.isEmpty() ? Formula() : Formula(filter));
        workAreas::select("zdroj");
        Formula(formula).evaluate();
    }

    static std::vector<Record> selectedRows() {
        std::vector<Record> rows;
        Cursor result = workAreas::get(workAreas::selected()).clone();
        for (const Record& row : result.all())
            rows.push_back(row);
        return rows;
    }

    static QString day(Date date) { return czech::date(date); }

    const TestFirm firm{{registerRules, registerReports}};
};

/// The open items carry their period's start in DATZADA and its end in ODKAZD. Without a date clause the
/// period runs from the first of January to the working date; a clause that names no end ends it on the
/// last day of the working date's year. The whole filter still chooses the lines, so each case names dates
/// that let at least one receivable through.
TEST_F(PeriodOfTheFilter, TheDateClausesOperatorGivesTheBoundsOfTheOpenItems) {
    const struct {
        QString filter;
        Date start;
        Date end;
    } cases[] = {
        {"", Date(2026, 1, 1), Date(2026, 5, 15)},
        {"!ZRUSENO .AND. UCETNO = \"311\"", Date(2026, 1, 1), Date(2026, 5, 15)},
        {"DATUM <= {1.4.2020}", Date(2026, 1, 1), Date(2020, 4, 1)},
        {"DATUM < {1.4.2020}", Date(2026, 1, 1), Date(2020, 3, 31)},
        // The day before the first of March of a leap year.
        {"DATUM < {1.3.2020}", Date(2026, 1, 1), Date(2020, 2, 29)},
        // "<>" is found as "<" is.
        {"DATUM <> {1.4.2020}", Date(2026, 1, 1), Date(2020, 3, 31)},
        {"BETWEEN(DATUM,{1.1.2019},{31.12.2021})", Date(2019, 1, 1), Date(2021, 12, 31)},
        {"DATUM >= {1.4.2020}", Date(2020, 4, 1), Date(2026, 12, 31)},
        {"DATUM > {1.4.2020}", Date(2020, 4, 2), Date(2026, 12, 31)},
        // The day after the last of a year is the first of the next one.
        {"!ZRUSENO .AND. DATUM > {31.12.2020} .AND. UCETNO = \"311\"", Date(2021, 1, 1), Date(2026, 12, 31)},
        {"datum >= {1.4.2020}", Date(2020, 4, 1), Date(2026, 12, 31)},
        // An equality names no bound.
        {"DATUM = {10.1.2019}", Date(2026, 1, 1), Date(2026, 12, 31)},
        // The first "DATUM" of the text, here inside a value, decides which clause is the date clause.
        {"!(UCETNO = \"DATUM\") .AND. DATUM >= {1.4.2020}", Date(2026, 1, 1), Date(2026, 12, 31)},
    };
    for (const auto& each : cases) {
        run(each.filter, "GENUCSALD(.F.)");
        const std::vector<Record> items = selectedRows();
        ASSERT_FALSE(items.empty()) << each.filter.toStdString();
        for (const Record& item : items) {
            EXPECT_EQ(day(item[uckohb::datzada].date()), day(each.start)) << each.filter.toStdString();
            EXPECT_EQ(day(item[uckohb::odkazd]), day(each.end)) << each.filter.toStdString();
        }
        EXPECT_TRUE(registry().call("RMUCSALD").logical());
    }
}

/// The interest runs to the working date when the filter names no end: its first row is dated with the
/// period's start and its last, the closing of the last item, with the period's end.
TEST_F(PeriodOfTheFilter, WithoutAnEndTheInterestRunsToTheWorkingDate) {
    const struct {
        QString filter;
        Date start;
        Date end;
    } cases[] = {
        {"!ZRUSENO", Date(2026, 1, 1), Date(2026, 5, 15)},
        {"DATUM >= {1.4.2026}", Date(2026, 4, 1), Date(2026, 5, 15)},
        {"DATUM > {1.4.2026}", Date(2026, 4, 2), Date(2026, 5, 15)},
        {"DATUM < {1.4.2026}", Date(2026, 1, 1), Date(2026, 3, 31)},
        {"BETWEEN(DATUM,{1.2.2026},{28.2.2026})", Date(2026, 2, 1), Date(2026, 2, 28)},
    };
    for (const auto& each : cases) {
        run(each.filter, "GENUROKY(10)");
        const std::vector<Record> rows = selectedRows();
        ASSERT_FALSE(rows.empty()) << each.filter.toStdString();
        EXPECT_EQ(day(rows.front()[uckohb::datum]), day(each.start)) << each.filter.toStdString();
        EXPECT_EQ(day(rows.back()[uckohb::datum]), day(each.end)) << each.filter.toStdString();
        registry().call("RMUROKY");
    }
}

/// Each remover acts on its own result by name: before any generator and a second time it does nothing and
/// answers true, and it leaves selected what was selected. A generator called again on its open result
/// builds nothing, so a filter changed meanwhile to one that no line passes changes nothing.
TEST_F(PeriodOfTheFilter, AnOpenResultIsOnlySelectedAgainAndItsRemoverActsByName) {
    const struct {
        QString generator;
        QString remover;
        QString alias;
    } pairs[] = {
        {"GENUCSALD(.F.)", "RMUCSALD", "DOCUCSALD"},
        {"GENUCDOKL()", "RMUCDOKL", "DOCUCDOKL"},
        {"GENUROKY(10)", "RMUROKY", "DOCUROKY"},
        {"GENUCSTAV()", "RMUCSTAV", "DOCUCSTAV"},
    };
    const QString filter = "!ZRUSENO";
    for (const auto& each : pairs) {
        const std::string name = each.generator.toStdString();
        run(filter, "1");
        EXPECT_TRUE(registry().call(each.remover).logical()) << name;
        EXPECT_EQ(workAreas::selected(), "ZDROJ") << name;

        run(filter, each.generator);
        EXPECT_EQ(workAreas::selected(), each.alias) << name;
        const std::size_t built = selectedRows().size();
        EXPECT_GT(built, 0u) << name;

        run("UCETNO = \"9\"", each.generator);
        EXPECT_EQ(workAreas::selected(), each.alias) << name;
        EXPECT_EQ(selectedRows().size(), built) << name;

        run(filter, "1");
        EXPECT_TRUE(registry().call(each.remover).logical()) << name;
        EXPECT_EQ(workAreas::find(each.alias), nullptr) << name;
        EXPECT_EQ(workAreas::selected(), "ZDROJ") << name;
        EXPECT_TRUE(registry().call(each.remover).logical()) << name;
    }
}

} // namespace
} // namespace tavelorn
