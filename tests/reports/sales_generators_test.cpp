// The generators of sales reports called as the formulas of a definition call them, on rows written
// straight into the tables, each case worked out by hand.

#include "stock_lines.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Selects a table with the filter that the report generator would set, and runs the formula on it.
Cursor& run(Cursor table, const QString& filter, const QString& formula) {
    // Every call reuses the alias, so the source of the previous call is closed before the next
    // table takes its name.
    workAreas::close("zdroj");
    // An empty filter becomes a default Formula instead of a formula parsed from empty text.
    workAreas::add("zdroj", std::move(table)).setFilter(filter.isEmpty() ? Formula() : Formula(filter));
    workAreas::select("zdroj");
    // The formula is run for its side effect: the generator leaves its result as the selected work
    // area, and the next line picks it up by that selection. A source that stayed selected would
    // be returned in its place.
    Formula(formula).evaluate();
    return workAreas::get(workAreas::selected());
}

// Gives one string per row, the trimmed display values joined by single spaces in the order of
// `fields`. A blank value still takes its place, so it shows as an extra space. The rows are read
// through a clone, not through the result's own cursor.
QStringList rows(Cursor& result, const QStringList& fields) {
    QStringList all;
    for (const Record& row : result.clone().all()) {
        QStringList values;
        for (const QString& field : fields)
            values << row.value(field).toDisplay().trimmed();
        all << values.join(u' ');
    }
    return all;
}

/// Headers, items and stock movements as the saves leave them, without the rules that would make them.
class Margins : public StockLinesFixture {
protected:
    // Each line is for the goods code A1 whatever its type, so a "VK" line differs from a stock
    // line by the type alone.
    void item(const DocumentNumber& document, int line, const QString& type, bool receipt, int amount) {
        stockLine(document, line, "A1", type, receipt, amount);
    }

    // Removes the earlier result first, because a generator that finds its result already built
    // selects it and ignores the new arguments. The headers are opened in the order of "doklad",
    // so the expected rows come in the order of the document numbers.
    Cursor& margins(const QString& formula) {
        registry().call("RMMARZI");
        return run(firm.unit("FV").open(sypohb::table, "doklad"), "", formula);
    }
};

// Three invoices separate the rules: `both` has issues and receipts, `work` has no stock line, and
// `net` has more cost taken back than issued. The expected rows follow from which of them a
// formula keeps and which sides it adds up.
TEST_F(Margins, CountTheStockLinesAgainstTheMovementsOfTheDocumentsSide) {
    const DocumentNumber both = document(1);
    item(both, 1, "SK", false, 100); // sold
    item(both, 2, "SK", true, 50);   // taken back
    item(both, 3, "VK", false, 999); // work is no stock line
    movement(both, false, 80);
    movement(both, true, 30);
    const DocumentNumber work = document(2);
    item(work, 1, "VK", false, 400);
    const DocumentNumber net = document(3);
    item(net, 1, "SK", false, 10);
    movement(net, false, 10);
    movement(net, true, 40);
    // rows() trims its values, so the numbers are trimmed here to compare equal.
    const auto [b, w, n] = std::tuple(both.text().trimmed(), work.text().trimmed(), net.text().trimmed());

    const QStringList fields{"DOKLAD", "MDCASTKA", "DALCASTKA", "NEVYROV"};
    // Sales 100 + 50 beside a cost of 80 − 30, and purchase prices 2 × 30 for each stock line.
    EXPECT_THAT(rows(margins("GENMARZI()"), fields), ElementsAre(b + " 150 50 120"));
    // The switch lets in `net`, whose cost is 10 − 40 = −30 and which the plain call leaves out.
    // Its one stock line gives 2 × 30 = 60 in the last column.
    EXPECT_THAT(rows(margins("GENMARZI(.T.)"), fields), ElementsAre(b + " 150 50 120", n + " 10 -30 60"))
        << "kept whatever their cost; work alone never";
    // Without the receipts the 50 taken back and its 30 of cost drop out of `both`, leaving 100
    // and 80. `net` then has a cost of 10 and is kept without any switch.
    EXPECT_THAT(rows(margins("GENPRMARZI()"), fields), ElementsAre(b + " 100 80 0", n + " 10 10 0"))
        << "issues alone, the other side left out";

    // Run again before its remover, it only selects what it built.
    item(work, 2, "SK", false, 5);
    movement(work, false, 5);
    // Calls run() directly, because margins() would remove the result first.
    EXPECT_EQ(run(firm.unit("FV").open(sypohb::table), "", "GENMARZI()").rowCount(), 2);
    registry().call("RMMARZI");
    // The second call finds nothing left to remove and must still pass.
    registry().call("RMMARZI");
    EXPECT_FALSE(workAreas::find("DocMarze"));
}

/// Journal lines written as the postings write them.
class IncidentalCosts : public testing::Test {
protected:
    // Members are built before the constructor's body, so the date is set once the test firm
    // exists, the same order that the letter test below keeps.
    IncidentalCosts() { session().gdatum = Date(2026, 3, 16); }

    // Books one amount on one side of an account. Each line gets a header of its own, inserted
    // first because the line needs the document number that the insert gives back.
    void line(const QString& account, bool debit, int amount, Date day) {
        const Unit journal = firm.unit("UD");
        const DocumentNumber document = openHeaders(journal).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, day}}, WriteContext(journal))[sypohb::doklad];
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "B"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, day},
                     {uckohb::castka, amount}},
                    WriteContext(journal));
    }

    const TestFirm firm{{registerRules, registerReports}};
};

// Each amount is chosen so that a column's sum tells which lines went into it. With the plain call
// the 500 of 20 February counts as acquired and the 1329 credits give 10 + 40 = 50, while the cost
// of goods sold takes just the 100 of 1 March.
TEST_F(IncidentalCosts, TheSwitchesMoveTheWindowsOfTheColumns) {
    line("132", true, 1000, Date(2026, 2, 15)); // between the first open day and the period
    line("131", true, 500, Date(2026, 2, 20));
    line("504", true, 300, Date(2026, 2, 15));
    line("504", true, 100, Date(2026, 3, 1)); // the first day of the period
    line("1329", false, 10, Date(2026, 2, 10));
    line("1329", false, 40, Date(2026, 2, 28)); // the day before the period
    line("1319", true, 5, Date(2026, 3, 2));
    line("13195", true, 7, Date(2026, 3, 2));
    variables::publish({"_donakodz", "ZBOZI"});
    variables::publish({"_donakodpn", "TUZ"});
    variables::publish({"_donakodpp", "TUZ"});
    const QStringList fields{"POCPORSTAV", "OBRMDPOR", "OBRMDNAK", "OBRMDPRO", "OBRDALNAK", "SKLAD",
                             "PORIZENI",   "PRODANO",  "DN",       "SKLADDN",  "UZDAT"};
    // `figures` holds the whole result row as rows() joins it, in the order of `fields`;
    // `incidental` is the account criterion published before the formula runs.
    struct Case {
        const char* formula;
        const char* incidental;
        QString figures;
    };
    // The first switch moves the 1000 of February into the opening stock, empties the acquired
    // column and cuts the 1329 credits to the 40 of 28 February. The second widens the sold column
    // to 300 + 100 = 400. With no criterion account 1319 gives 5 and 13195 stays out; with "13"
    // the debits are 1000 + 500 + 5 + 7 = 1512.
    const std::vector<Case> cases{
        {"GENUCDOPNA()", "", "0 500 5 100 50 132 131 504 1319 1329 01.01.2026"},
        {"GENUCDOPNA(.T.)", "", "1000 0 5 100 40 132 131 504 1319 1329 01.01.2026"},
        {"GENUCDOPNA(.F., .T.)", "", "0 500 5 400 50 132 131 504 1319 1329 01.01.2026"},
        // An item of the criterion takes every account that begins with it, the stock's own too.
        {"GENUCDOPNA()", "13", "0 500 1512 100 50 132 131 504 13 1329 01.01.2026"},
    };
    for (const Case& each : cases) {
        // The criterion has to be published and the old result removed before the formula runs, or
        // the case would be checked against the figures of the one before it.
        variables::publish({"_doprnak", QString(each.incidental)});
        registry().call("RMUCDOPNA");
        Cursor& result = run(firm.unit("UD").open(uckohb::table),
                             "!ZRUSENO .AND. BETWEEN(DATUM, {1.3.2026}, {31.3.2026})", each.formula);
        // The generator must leave its own result selected, since run() returns whatever area is
        // selected.
        EXPECT_EQ(workAreas::selected(), "DOCUCDOPNA");
        EXPECT_THAT(rows(result, fields), ElementsAre(each.figures))
            << each.formula << " " << each.incidental;
    }
    // Within the period, so a rebuild would raise the sold column above 100.
    line("504", true, 1, Date(2026, 3, 3));
    EXPECT_THAT(rows(run(firm.unit("UD").open(uckohb::table), "", "GENUCDOPNA()"), {"OBRMDPRO"}),
                ElementsAre("100"))
        << "a result already built is only selected";

    // Closed up to 31 January, the open period begins on 1 February: January's stock is opening stock.
    line("132", true, 200, Date(2026, 1, 20));
    // The closing date is kept in the row of the accounting unit. The seek is asserted because the
    // update writes to the row that the cursor stands on.
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("UC", "01"));
    units.update({{syjedn::uzdat, Date(2026, 1, 31)}});
    registry().call("RMUCDOPNA");
    // Only the 200 of 20 January lies before the new first open day; the 1000 of 15 February falls
    // in the open period and stays out of the opening stock.
    EXPECT_THAT(rows(run(firm.unit("UD").open(uckohb::table), "", "GENUCDOPNA()"), {"POCPORSTAV", "UZDAT"}),
                ElementsAre("200 01.02.2026"));
    // Published variables are found by name from anywhere, so they are released lest a later test
    // in the same process run with these accounts.
    for (const char* name : {"_donakodz", "_donakodpn", "_donakodpp", "_doprnak"})
        variables::release(name);
}

// VRATROZKLPROP leaves its answer in the variable "_vkprop", an array of 20 columns: the code, the
// description, two columns empty here, then the property values from the fifth on.
TEST(ComponentProperties, ListTheWorkComponentsOfAnItemWithTheirPropertyValues) {
    const TestFirm firm{{registerReports}};
    const Unit stock = firm.unit("SK");
    // The goods component A1 must not show in the array; the two work components are inserted
    // against the order in which they are expected.
    for (const auto& [type, component] : {std::pair{"SK", "A1"}, {"VK", "MONTAZ"}, {"VK", "DOPRAVA"}})
        stock.open(skvkus::table)
            .insert({{skvkus::kod, "SADA"}, {skvkus::typ, type}, {skvkus::kompkod, component}});
    stock.open(skvkus::table)
        .insert({{skvkus::kod, "JEN-ZBOZI"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "A1"}});
    // DOPRAVA gets no such row, which makes it the work item without a description.
    stock.open(vkcisl::table).insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::popis, "Montáž u zákazníka"}});
    for (const char* property : {"HODINY", "TECHNIK"})
        stock.open(syprop::table).insert({{syprop::cisel, "VKCISL"}, {syprop::vlastn, property}});
    // A property of the goods list, which must not take up a column among those of work.
    stock.open(syprop::table).insert({{syprop::cisel, "SKCISL"}, {syprop::vlastn, "BARVA"}});
    // The value "2" has no row in the table of value descriptions, so the array shows the value
    // itself.
    stock.open(sypres::table)
        .insert({{sypres::cisel, "VKCISL"},
                 {sypres::klic, "MONTAZ"},
                 {sypres::vlastn, "HODINY"},
                 {sypres::vkod, "2"}});
    stock.open(sypres::table)
        .insert({{sypres::cisel, "VKCISL"},
                 {sypres::klic, "MONTAZ"},
                 {sypres::vlastn, "TECHNIK"},
                 {sypres::vkod, "NOVAK"}});
    // This value has a description, and the array shows that instead of the code NOVAK.
    stock.open(sypval::table)
        .insert({{sypval::cisel, "VKCISL"},
                 {sypval::vlastn, "TECHNIK"},
                 {sypval::vkod, "NOVAK"},
                 {sypval::popis, "Jan Novák"}});

    // Looks the variable up anew on each call, so it sees what the latest formula left. It
    // dereferences the lookup, so a formula must have published the array first. Rows and columns
    // count from 1.
    const auto table = [] {
        QStringList all;
        const Array& cells = variables::find("_vkprop")->array();
        for (int row = 1; row <= cells.rows(); ++row) {
            QStringList line;
            for (int column = 1; column <= cells.columns(); ++column)
                line << cells.at(row, column).text();
            all << line.join(u'|');
        }
        return all;
    };
    // Twenty columns joined give 19 separators. The MONTAZ row writes out five of them, so 14 of
    // these follow.
    const QString rest = QString(15, u'|');
    Formula("VRATROZKLPROP('SADA')").evaluate();
    // In the order of the breakdown's tag; a work item that is missing has no description.
    EXPECT_THAT(table(), ElementsAre("DOPRAVA" + QString(19, u'|'),
                                     "MONTAZ|Montáž u zákazníka|||2|Jan Novák" + rest.left(14)));
    // The two rows of SADA must still be there, so a caller cannot tell from the array alone that
    // the item was not found.
    Formula("VRATROZKLPROP('JINA')").evaluate();
    EXPECT_EQ(table().size(), 2) << "an item without a breakdown leaves the array alone";
    Formula("VRATROZKLPROP('JEN-ZBOZI')").evaluate();
    EXPECT_THAT(table(), ElementsAre(QString(19, u'|'))) << "no work components: one empty row";
    variables::release("_vkprop");
}

// ZAPISUPOMINKU adds a reminder to the invoice's header while the variable "zapisupominku" is on,
// and RMUPOMDOTAZ ends that. The count is read after each step to show which calls wrote.
TEST(LetterWriters, RecordOnlyWhileTheSwitchOfTheirPrintIsOn) {
    const TestFirm firm{{registerRules, registerReports}};
    session().gdatum = Date(2026, 3, 16);
    const Unit invoices = firm.unit("FV");
    // The partner code stands in no partner list, so no credit limit can hold the reminder back,
    // and the invoice is 15 days overdue on the session's date.
    const DocumentNumber invoice =
        openHeaders(invoices).insert({{sypohb::prkod, "NIKDO"}, {sypohb::spldat, Date(2026, 3, 1)}},
                                     WriteContext(invoices))[sypohb::doklad];
    // Opens the headers afresh each time, so the count is the stored one and not a copy read
    // before the formula wrote.
    const auto count = [&] {
        Cursor headers = openHeaders(invoices);
        headers.seek(invoice);
        return headers[sypohb::upomin];
    };
    const QString write = "ZAPISUPOMINKU('" + invoice.text() + "')";
    EXPECT_EQ(Formula(write).evaluate().text(), "") << "a layout prints what it gives";
    EXPECT_EQ(count(), 0) << "no print has asked";
    // The switch is a plain published variable; each evaluation while it is on counts once, hence
    // two.
    variables::publish({"zapisupominku", true});
    Formula(write).evaluate();
    Formula(write).evaluate();
    EXPECT_EQ(count(), 2) << "a partner missing from the partners is always reminded";
    // After the remover the same formula must go back to writing nothing, or a later preview would
    // count as a reminder.
    registry().call("RMUPOMDOTAZ");
    Formula(write).evaluate();
    EXPECT_EQ(count(), 2) << "the print is over";
}

} // namespace
} // namespace tavelorn
