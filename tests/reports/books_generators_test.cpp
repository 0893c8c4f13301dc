/*
 * Checks the generators behind the books and journals: interest, unbalanced documents, the
 * document journal, the account book and open items. Each test writes headers and single journal
 * lines straight into the tables, selects a filtered source area and evaluates a generator
 * formula, which leaves its result as the selected work area. The columns of that result are then
 * compared row by row, so the order of rows is checked too. Work areas, the session and published
 * variables are reached globally, which is why some tests remove or release what they made before
 * going on.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The generators of the books called as the formulas of a definition call them, on journal lines selected
/// with the report generator's composed condition.
class BookGenerators : public testing::Test {
protected:
    // A fixed working date keeps the results independent of the day the tests run. The firm is a
    // member, so it is built before this body runs.
    BookGenerators() { session().gdatum = Date(2026, 3, 31); }

    // Writes a header with the same amount in both amount fields and returns the number it got on
    // insertion, since none is passed in. Without a tax point the issue date stands in for it, so
    // a test that must tell the two dates apart has to pass both.
    DocumentNumber header(Date issued, Date due, bool debit, Decimal amount, Date taxPoint = {}) {
        return openHeaders(journal()).insert({{sypohb::mena, "Kč"},
                                              {sypohb::vystdat, issued},
                                              {sypohb::phdat, taxPoint.isEmpty() ? issued : taxPoint},
                                              {sypohb::spldat, due},
                                              {sypohb::ucstr, debit},
                                              {sypohb::castka, amount},
                                              {sypohb::devcastka, amount}},
                                             WriteContext(journal()))[sypohb::doklad];
    }

    // Writes one journal line and no counter line, so a test can leave a document unbalanced on
    // purpose. The item is the document that the line is matched with: an invoice's own line names
    // the invoice itself, a payment's line names the invoice it pays.
    void line(const DocumentNumber& document, const QString& cause, bool debit, Decimal amount, Date day,
              const DocumentNumber& item = {}, const QString& account = "311") {
        journal()
            .open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, cause},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, day},
                     {uckohb::castka, amount},
                     {uckohb::saldo, item}},
                    WriteContext(journal()));
    }

    /// Selects a table with the filter that the report generator would set, and runs the formula.
    Cursor& run(TableStem table, const QString& filter, const QString& formula) {
        // The source area is opened once and reused by later calls in the same test, which only
        // change its filter. A second call with another table would therefore still read the first
        // one.
        if (!workAreas::find("zdroj"))
            workAreas::add("zdroj", journal().open(table));
        workAreas::get("zdroj").setFilter(Formula(filter));
        // The formula does not name its source, so the area has to be selected, with its filter
        // set, before the evaluation.
        workAreas::select("zdroj");
        Formula(formula).evaluate();
        return workAreas::get(workAreas::selected());
    }

    // Keeps the order in which the cursor delivers the rows, so comparisons with ElementsAre also
    // check the sorting.
    template <class T>
    static std::vector<T> column(Cursor& result, Field<T> field) {
        std::vector<T> values;
        for (const Record& row : result.all())
            values.push_back(row[field]);
        return values;
    }

    static Unit journal() { return {session().firm(), "UD", "01"}; }

    const TestFirm firm{{registerRules, registerReports}};
};

TEST_F(BookGenerators, DailyInterestRunsFromTheDueDateAndFallsBackToItsOwnFactor) {
    const DocumentNumber invoice = header(Date(2026, 3, 1), Date(2026, 3, 10), true, 1000);
    line(invoice, "A", true, 1000, Date(2026, 3, 1), invoice);
    line(header(Date(2026, 3, 20), {}, false, 400), "Z", false, 400, Date(2026, 3, 20), invoice);
    // This payment lies after the range: it adds no row, and the last remainder stays 600 instead
    // of 0.
    line(header(Date(2026, 4, 2), {}, false, 600), "Z", false, 600, Date(2026, 4, 2), invoice);

    // A factor formula that gives a text is no factor.
    Cursor& result =
        run(uckohb::table, "BETWEEN(DATUM, {1.3.2026}, {31.3.2026})", R"(GENFUROKY(0.001, "'x'"))");
    EXPECT_EQ(workAreas::selected(), "DOCFUROKY");
    // One row for the due date, one for the payment and one for the end of the range. The
    // invoice's own date, 1 March, gives no row.
    EXPECT_THAT(column(result, uckohb::datum),
                ElementsAre(Date(2026, 3, 10), Date(2026, 3, 20), Date(2026, 3, 31)));
    // Each row holds the amount still owed after its event: 1 000, then 1 000 - 400 = 600,
    // unchanged at the end.
    EXPECT_THAT(column(result, uckohb::castka), ElementsAre(1000, 600, 600));
    // 1 000 × 0.001 × 10 days, then 600 × 0.001 × 11 days.
    EXPECT_THAT(column(result, uckohb::odkazn), ElementsAre(0, 10, Decimal::parse("6.6").value()));
    // The factor is kept as text padded to twelve characters; 1 is what remains when the formula
    // gives no usable number.
    EXPECT_THAT(column(result, uckohb::odkazc), ElementsAre("      1.0000", "      1.0000", "      1.0000"));

    // Called again it builds nothing; its remover closes it, twice without harm.
    line(header(Date(2026, 3, 25), {}, false, 100), "Z", false, 100, Date(2026, 3, 25), invoice);
    // The payment of 100 just written and the doubled rate would both change a rebuilt result.
    // Three rows show that this generator finds the one left open by GENFUROKY, as the two share
    // the same work area.
    EXPECT_EQ(run(uckohb::table, "DATUM <= {31.3.2026}", "GENFUROKYMD(0.002)").rowCount(), 3);
    registry().call("RMFUROKY");
    registry().call("RMFUROKY");
    EXPECT_FALSE(workAreas::find("DocFUroky"));
}

TEST_F(BookGenerators, PenaltyDaysStartNoEarlierThanTheMinimumDate) {
    const DocumentNumber invoice = header(Date(2026, 3, 1), Date(2026, 3, 10), true, 1000);
    line(invoice, "A", true, 1000, Date(2026, 3, 1), invoice);
    // The minimum date is passed through a published variable, not as an argument, so it has to be
    // in place before the formula runs.
    variables::publish({"_URMINDAT", Value(Date(2026, 3, 21))});
    Cursor& result = run(uckohb::table, "DATUM <= {31.3.2026}", R"(GENFUROKYMD(0.001, "0"))");
    // The minimum date moves only the count of days; the first row still has the due date. Counted
    // from 10 March the interest would be 21 instead of 10.
    EXPECT_THAT(column(result, uckohb::datum), ElementsAre(Date(2026, 3, 10), Date(2026, 3, 31)));
    EXPECT_THAT(column(result, uckohb::odkazn), ElementsAre(0, 10))
        << "from 21 March: 1 000 × 0.001 × 10 days";
    // Released so that the minimum date does not outlast this test.
    variables::release("_URMINDAT");
}

TEST_F(BookGenerators, UnbalancedDocumentsAreListedWithTheirDifference) {
    const DocumentNumber even = header(Date(2026, 3, 1), {}, true, 100);
    // Two debit lines against one credit line, 60 + 40 = 100: the document balances only as a sum,
    // not line by line.
    line(even, "A", true, 60, Date(2026, 3, 1));
    line(even, "B", true, 40, Date(2026, 3, 1));
    line(even, "B", false, 100, Date(2026, 3, 1), {}, "604");
    const DocumentNumber odd = header(Date(2026, 3, 2), {}, true, 100);
    line(odd, "A", true, 100, Date(2026, 3, 2));
    line(odd, "B", false, 90, Date(2026, 3, 2), {}, "604");
    Cursor& result = run(uckohb::table, "!ZRUSENO", "GENUCDOKL()");
    EXPECT_THAT(column(result, uckohb::doklad), ElementsAre(odd));
    // The difference is debit less credit, 100 - 90 = 10, with the two sides in the fields checked
    // below.
    EXPECT_THAT(column(result, uckohb::castka), ElementsAre(10));
    EXPECT_THAT(column(result, uckohb::dcastka), ElementsAre(100));
    EXPECT_THAT(column(result, uckohb::scastka), ElementsAre(90));
}

TEST_F(BookGenerators, TheDocumentJournalCarriesTheSignedSumsBeforeTheRangeAndClosesWithTheLastIssueDate) {
    const DocumentNumber first = header(Date(2026, 2, 20), {}, true, 500);
    // The tax point is a day after the issue date, which shows which of the two the rows are dated
    // by.
    header(Date(2026, 3, 5), {}, false, 200, Date(2026, 3, 6));
    const DocumentNumber last = header(Date(2026, 3, 25), {}, true, 50, Date(2026, 3, 28));
    header(Date(2026, 4, 3), {}, true, 999);
    const QString prefix = first.text().left(4);
    Cursor& journalRows = run(sypohb::table, "BETWEEN(PHDAT, {1.3.2026}, {31.3.2026})",
                              QString("GENDENIK(\"%1\", .T.)").arg(prefix));
    // With the second argument true and a range on PHDAT, rows carry the tax point; the closing
    // row alone takes the issue date of the last document, 25 March, and so ends up earlier than
    // the row above it.
    EXPECT_THAT(column(journalRows, sypohb::phdat),
                ElementsAre(Date(2026, 3, 1), Date(2026, 3, 6), Date(2026, 3, 28), Date(2026, 3, 25)));
    // Opening 500 from February, then the credit of 200 without a sign, then 50. The closing row
    // applies the signs: 500 - 200 + 50 = 350.
    EXPECT_THAT(column(journalRows, sypohb::castka), ElementsAre(500, 200, 50, 350))
        << "a document keeps its own amount";
    EXPECT_THAT(column(journalRows, sypohb::doklad), testing::Contains(last));
    registry().call("RMDENIK");

    // This filter has an end but no start, so nothing comes before the range: the 500 of February
    // moves from the opening into a listed row, and the closing sum is still 350.
    Cursor& upTo = run(sypohb::table, "VYSTDAT <= {31.3.2026}", QString("GENDENIK(\"%1\")").arg(prefix));
    EXPECT_THAT(column(upTo, sypohb::castka), ElementsAre(0, 500, 200, 50, 350)) << "no opening sums";
}

TEST_F(BookGenerators, AtDetailLevelZeroTheBookIsOneGroupWithoutAClosingRow) {
    line(header(Date(2026, 3, 1), {}, true, 10), "A", true, 10, Date(2026, 3, 3), {}, "311");
    line(header(Date(2026, 3, 2), {}, true, 20), "A", true, 20, Date(2026, 3, 2), {}, "221");
    // Accounts are grouped by as many leading characters as this level says; with none, every
    // account falls into the same group with an empty name.
    session()._urovendetailu = 0;
    Cursor& book = run(uckohb::table, "BETWEEN(DATUM, {1.3.2026}, {31.3.2026})", "GENUCKNIH()");
    // The empty account is the opening row, followed by the lines of 2 and 3 March. A closing row
    // would add a fourth entry.
    EXPECT_THAT(column(book, uckohb::ucetno), ElementsAre("", "221", "311"));
    EXPECT_TRUE(workAreas::get("zdroj").filter().isEmpty()) << "the source is left without its filter";
}

TEST_F(BookGenerators, AnItemWithoutItsHeaderLineInThePeriodIsJudgedByItsDocumentsHeader) {
    // The invoice's own line is dated in February, outside the filter, so within March only the
    // payment of 400 speaks for this item.
    const DocumentNumber invoice = header(Date(2026, 2, 1), Date(2026, 2, 15), true, 1000);
    line(invoice, "A", true, 1000, Date(2026, 2, 1), invoice);
    line(header(Date(2026, 3, 5), {}, false, 400), "Z", false, 400, Date(2026, 3, 5), invoice);
    const DocumentNumber bill = header(Date(2026, 3, 1), {}, false, 300);
    line(bill, "A", true, 300, Date(2026, 3, 1), bill);
    line(bill, "A", true, 200, Date(2026, 3, 2), bill);
    Cursor& items = run(uckohb::table, "BETWEEN(DATUM, {1.3.2026}, {31.3.2026})", "GENUCSALD(.T.)");
    EXPECT_THAT(column(items, uckohb::saldo), ElementsAre(invoice, bill));
    // The invoice is a receivable because its header is on the debit side, although its only line
    // in March is a credit. The bill's lines are debits, yet they do not make it one.
    EXPECT_THAT(column(items, uckohb::odkazl), ElementsAre(true, false))
        << "two header lines give no receivable";
    // With the argument true this field holds debit less credit: 0 - 400 = -400 and 300 + 200 =
    // 500.
    EXPECT_THAT(column(items, uckohb::scastka), ElementsAre(-400, 500))
        << "the balance in place of the credit";
    // Both items carry the last day of March, whether their header has a due date in February or
    // none.
    EXPECT_THAT(column(items, uckohb::odkazd), ElementsAre(Date(2026, 3, 31), Date(2026, 3, 31)));
}

/// A received invoice of 5 414,75 for goods of 4 475,00 whose stock lines name it on the clearing account
/// 131, as a sale of 4 816,00 names itself on 504 and 139 with its cost of 2 785,00: each item's debit and
/// credit are its lines on the account of its header line. An order's advance, which has no header line,
/// counts whole.
TEST_F(BookGenerators, AnOpenItemsTurnoverIsItsLinesOnTheAccountOfItsHeaderLine) {
    const DocumentNumber bought = header(Date(2026, 3, 1), {}, false, 5414.75_d);
    // The cause A marks the header line, whose account decides which of the item's lines count:
    // 321 here, 311 for the sale.
    line(bought, "A", false, 5414.75_d, Date(2026, 3, 1), bought, "321");
    line(bought, "C", true, 4475, Date(2026, 3, 1), bought, "131");
    line(bought, "C", false, 4475, Date(2026, 3, 1), bought, "131");
    const DocumentNumber sold = header(Date(2026, 3, 2), {}, true, 4816);
    line(sold, "A", true, 4816, Date(2026, 3, 2), sold, "311");
    line(sold, "C", true, 2785, Date(2026, 3, 2), sold, "504");
    line(sold, "C", false, 2785, Date(2026, 3, 2), sold, "139");
    const DocumentNumber order = header(Date(2026, 3, 3), {}, true, 0);
    // The advance is a document of its own that names the order as its item; the order itself has
    // no journal line.
    line(header(Date(2026, 3, 4), {}, false, 1000), "Z", false, 1000, Date(2026, 3, 4), order, "324");
    Cursor& items = run(uckohb::table, "BETWEEN(DATUM, {1.3.2026}, {31.3.2026})", "GENUCSALD(.F.)");
    EXPECT_THAT(column(items, uckohb::saldo), ElementsAre(bought, sold, order));
    EXPECT_THAT(column(items, uckohb::ucetno), ElementsAre("321", "311", "324"));
    // Counting every line of the item would give the purchase a debit of 4 475 and the sale one of
    // 4 816 + 2 785 = 7 601.
    EXPECT_THAT(column(items, uckohb::dcastka), ElementsAre(0, 4816, 0));
    EXPECT_THAT(column(items, uckohb::scastka), ElementsAre(5414.75_d, 0, 1000));
    // The stock lines cancel out within each item, so the balance would be the same if they were
    // counted; only the two turnover columns above can reveal that mistake.
    EXPECT_THAT(column(items, uckohb::castka), ElementsAre(-5414.75_d, 4816, -1000));
}

} // namespace
} // namespace tavelorn
