// The recapitulative statement of EU supplies, called as its report's before-print formula calls it over the
// ledger's VAT lines of a period, with returns, invoices and lines written straight into the store.

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/czech.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Builds VAT returns, invoices and VAT lines in a test firm, runs GENSOUHLDPH over the filtered
// lines and checks the arrays it leaves in formula variables. A line reaches the statement through
// two links: its document leads to the invoice with the partner's VAT number, and its settling
// document to a return whose date must lie in the period. The period comes from the text of the
// filter, such as this one, or from the source's own dates. Headers are therefore written before
// the lines that name them, and the results are read after run.
const QString march = "BETWEEN(DATUM, {1.3.2026}, {31.3.2026})";

// One firm with its store for one run. Tests that go through several cases create a new one for
// each, so that lines of one case do not add to the next.
struct Supplies {
    Supplies() { session().gdatum = Date(2026, 4, 10); }
    // The variable lives outside this object, so it is released here; otherwise the next case
    // could find the lines of this one.
    ~Supplies() { variables::release("dphrekap"); }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    // The given fields are set after the currency, so a caller could replace it. The number
    // returned is the one the insert gave, and the lines use it as their link.
    static DocumentNumber header(const QString& module, const Changes& fields) {
        const Unit unit(session().firm(), module, "01");
        Record values = openHeaders(unit).newRecord();
        values.set({{sypohb::mena, "Kč"}});
        values.set(fields);
        return openHeaders(unit).insert(values, WriteContext(unit))[sypohb::doklad];
    }

    // A header counts as a return by its kind, which is why a test can pass another kind with a
    // date inside the period and expect it to be left out.
    static DocumentNumber vatReturn(Date day, const QString& kind = "HLDPH") {
        return header("UD", {{sypohb::prkod, kind}, {sypohb::phdat, day}});
    }

    static DocumentNumber invoice(const QString& vatNumber) {
        return header("FV", {{sypohb::dic, vatNumber}});
    }

    // The line is written to the journal UD even when its document is an invoice of FV. The amount
    // holds the tax and odkazn the base. Both dates get the same day, so a filter on DATUM and one
    // on ODKAZD select alike.
    static void line(const DocumentNumber& document, const DocumentNumber& settledBy, const QString& code,
                     Decimal base, Decimal tax = 0, Date day = Date(2026, 3, 15)) {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "A"},
                     {uckohb::ucetno, "343"},
                     {uckohb::ucstr, false},
                     {uckohb::datum, day},
                     {uckohb::odkazd, day},
                     {uckohb::castka, tax},
                     {uckohb::odkazc, code},
                     {uckohb::odkazn, base},
                     {uckohb::saldo, settledBy}},
                    WriteContext(journal()));
    }

    // The function gets no arguments: it works on the selected work area, so zdroj has to be
    // opened, filtered and selected before the call. An area left from an earlier run is closed
    // first.
    static void run(const QString& filter) {
        workAreas::close("zdroj");
        workAreas::add("zdroj", journal().open(uckohb::table)).setFilter(Formula(filter));
        workAreas::select("zdroj");
        registry().call("GENSOUHLDPH");
    }

    // Joins the columns as partner, code, number of documents, base and tax. A filled row has text
    // in its first column, so a number there marks a row not used.
    static QStringList lines() {
        const Array& cells = variables::find("dphrekap")->array();
        QStringList all;
        for (int row = 1; row <= cells.rows(); ++row) {
            if (cells.at(row, 1).is(ValueType::Number))
                continue; // an unfilled line
            all << cells.at(row, 1).text().trimmed() + " " + cells.at(row, 2).text().trimmed() + " " +
                       cells.at(row, 3).as<Decimal>().toString() + " " +
                       cells.at(row, 4).as<Decimal>().toString() + " " +
                       cells.at(row, 5).as<Decimal>().toString();
        }
        return all;
    }

    // Keeps the empty pages as well, as base and tax, so a test sees where the sums stop.
    static QStringList pages() {
        const Array& cells = variables::find("sdphrekap")->array();
        QStringList all;
        for (int row = 1; row <= cells.rows(); ++row)
            all << cells.at(row, 1).as<Decimal>().toString() + " " +
                       cells.at(row, 2).as<Decimal>().toString();
        return all;
    }

    // As a member, the firm is set up before the constructor's body touches the session and is
    // still there while the destructor releases the variable.
    const TestFirm firm{{registerRules, registerReports}};
};

TEST(EuSuppliesSummary, OneLinePerPartnerAndCodeOfTheLinesThatAReturnOfThePeriodSettled) {
    Supplies supplies;
    const DocumentNumber settled = Supplies::vatReturn(Date(2026, 3, 31));
    const DocumentNumber february = Supplies::vatReturn(Date(2026, 2, 28));
    const DocumentNumber other = Supplies::vatReturn(Date(2026, 3, 31), "JINY");
    const DocumentNumber first = Supplies::invoice("DE111");
    const DocumentNumber second = Supplies::invoice("DE111");
    const DocumentNumber credit = Supplies::invoice("DE111");
    const DocumentNumber austrian = Supplies::invoice("AT222");
    Supplies::line(first, settled, "SE9", Decimal::fromScaled(1002, 1), Decimal::fromScaled(211, 1));
    Supplies::line(first, settled, "SE9", 50); // the same document: counted once
    Supplies::line(second, settled, "SE9", 200);
    // The same partner under another code gets a line of its own instead of lowering the 351 of
    // the services.
    Supplies::line(credit, settled, "SE0", Decimal::fromScaled(-302, 1)); // goods after 2010, a credit note
    Supplies::line(austrian, settled, "SE9", Decimal::fromScaled(701, 1));
    Supplies::line(austrian, february, "SE9", 10); // its return is of February
    Supplies::line(austrian, other, "SE9", 20);    // settled by no return
    Supplies::line(austrian, DocumentNumber(), "SE9", 40);
    // Without a header there is no VAT number to put the 80 under, and it appears in no line.
    Supplies::line(DocumentNumber("FV", "01", 999), settled, "SE9", 80); // no header of its own

    Supplies::run(march);
    // The call must leave the caller's selected area and its filter as they were.
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    EXPECT_EQ(workAreas::get("zdroj").filter().text(), march);
    // Bases and taxes rounded up, away from zero: 70,10 → 71; −30,20 → −31; 100,20 + 50 + 200 → 351, 21,10
    // → 22.
    EXPECT_THAT(Supplies::lines(), ElementsAre("AT222 3 1 71 0", "DE111 0 1 -31 0", "DE111 3 2 351 22"));
    // The array has a fixed size, here with 3 rows filled; 100 rows at 20 a page give the 5 pages
    // below.
    EXPECT_EQ(variables::find("dphrekap")->array().rows(), 100);
    // The sum of the rounded lines: 71 − 31 + 351 = 391.
    EXPECT_THAT(Supplies::pages(), ElementsAre("391 22", "0 0", "0 0", "0 0", "0 0"));
    EXPECT_EQ(variables::find("maxdphdat")->as<Date>(), Date(2026, 3, 31));
}

TEST(EuSuppliesSummary, EachPageOfTwentyLinesHasItsSums) {
    struct Case {
        int partners;
        const char* sums;
    };
    // Every partner supplies for 1; pages of 20 lines.
    const std::vector<Case> cases{
        {19, "19 0|0 0|0 0"}, {20, "20 0|0 0|0 0"}, {25, "20 0|5 0|0 0"}, {40, "20 0|20 0|0 0"}};
    for (const Case& each : cases) {
        Supplies supplies;
        const DocumentNumber settled = Supplies::vatReturn(Date(2026, 3, 31));
        // A different VAT number for each invoice, such as CZ001, keeps the lines from being
        // merged, so the number of partners is the number of lines.
        for (int partner = 1; partner <= each.partners; ++partner)
            Supplies::line(Supplies::invoice("CZ" + QString::number(partner).rightJustified(3, u'0')),
                           settled, "SE9", 1);
        Supplies::run(march);
        EXPECT_EQ(Supplies::lines().size(), each.partners);
        // The cases lie around the page's edge: 20 lines fill the first page and leave the second
        // at 0, while 25 carry 5 over.
        EXPECT_EQ(Supplies::pages().mid(0, 3).join(u'|'), QString(each.sums)) << each.partners;
    }
}

TEST(EuSuppliesSummary, TheServicesCodeAndThePeriodFollowTheFiltersDates) {
    // The services code is SE0 for a period from 1 January 2010 and SE9 for one from 2 January 2010.
    for (const auto& [from, lines] :
         {std::pair{QString("1.1.2010"), QStringList{"DE1 3 1 100 0", "DE2 0 1 50 0"}},
          std::pair{QString("2.1.2010"), QStringList{"DE1 0 1 100 0", "DE2 3 1 50 0"}}}) {
        Supplies supplies;
        const DocumentNumber settled = Supplies::vatReturn(Date(2010, 1, 31));
        // Both lines and their return are dated within either period, so the first date of the
        // filter is what swaps the codes 3 and 0.
        Supplies::line(Supplies::invoice("DE1"), settled, "SE0", 100, 0, Date(2010, 1, 15));
        Supplies::line(Supplies::invoice("DE2"), settled, "SE9", 50, 0, Date(2010, 1, 15));
        Supplies::run("BETWEEN(DATUM, {" + from + "}, {31.1.2010})");
        EXPECT_EQ(Supplies::lines(), lines) << from.toStdString();
    }
    // Without DATUM in the filter the period is read from ODKAZD: the return of March counts, that of
    // February not.
    {
        Supplies supplies;
        Supplies::line(Supplies::invoice("AT1"), Supplies::vatReturn(Date(2026, 3, 31)), "SE9", 70);
        Supplies::line(Supplies::invoice("AT2"), Supplies::vatReturn(Date(2026, 2, 28)), "SE9", 30);
        // Both lines are of 15 March and pass the filter; the dates of their returns decide
        // between them.
        Supplies::run("BETWEEN(ODKAZD, {1.3.2026}, {31.3.2026})");
        EXPECT_THAT(Supplies::lines(), ElementsAre("AT1 3 1 70 0"));
        EXPECT_EQ(variables::find("maxdphdat")->as<Date>(), Date(2026, 3, 31));
    }
    // A filter without dates: the period runs from the source's first to its last date, 10 to 20 March, so
    // the return of 15 March counts and that of 31 March not.
    {
        Supplies supplies;
        Supplies::line(Supplies::invoice("PL1"), Supplies::vatReturn(Date(2026, 3, 15)), "SE9", 10, 0,
                       Date(2026, 3, 10));
        Supplies::line(Supplies::invoice("PL2"), Supplies::vatReturn(Date(2026, 3, 31)), "SE9", 20, 0,
                       Date(2026, 3, 20));
        Supplies::run("!ZRUSENO");
        EXPECT_THAT(Supplies::lines(), ElementsAre("PL1 3 1 10 0"));
        // The source's last date, not the 15 March of the return that counted.
        EXPECT_EQ(variables::find("maxdphdat")->as<Date>(), Date(2026, 3, 20));
    }
}

} // namespace
} // namespace tavelorn
