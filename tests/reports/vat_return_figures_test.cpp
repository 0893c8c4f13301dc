// The figures of a VAT return form computed from a return document's ledger lines by a statement definition
// of the test's own, as the return's print and the yearly settlement ask for them; each cell worked by hand.

#include "ledger_lines.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"
#include "handles/ucvdps.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class VatReturnFigures : public testing::Test, protected VatReturnLines {
protected:
    VatReturnFigures() {
        session().gdatum = Date(2026, 3, 31);
        openTable(ucvdph::table, "vykazdph")
            .insert({{ucvdph::vykazdph, "TEST"},
                     {ucvdph::maxr, 5},
                     {ucvdph::zaokr, 0},
                     {ucvdph::zaokrtyp, "R"},
                     {ucvdph::koef, Decimal::fromScaled(5, 1)},
                     {ucvdph::postakce, "TESTAKCE()"}});
        Cursor lines = openTable(ucvdpp::table);
        const auto statementLine = [&](const QString& code, bool debit, int row, int column) {
            lines.insert({{ucvdpp::vykazdph, "TEST"},
                          {ucvdpp::dphkod, code},
                          {ucvdpp::ucstr, debit},
                          {ucvdpp::radek, row},
                          {ucvdpp::sloupec, column}});
        };
        statementLine("T21", true, 1, 0);
        statementLine("T21", false, 2, 2);
        statementLine("R21", true, 3, 3);
        statementLine("T12", false, 9, 0); // a row beyond the form
        Cursor rules = openTable(ucvdps::table);
        const auto rule = [&](int level, int from, int to, int kind, bool coefficient) {
            rules.insert({{ucvdps::vykazdph, "TEST"},
                          {ucvdps::uroven, level},
                          {ucvdps::radek, from},
                          {ucvdps::sumrad, to},
                          {ucvdps::typzprac, kind},
                          {ucvdps::bezkor, coefficient}});
        };
        rule(1, 1, 4, 1, false);
        rule(2, 2, 4, 2, false);
        rule(3, 4, 5, 1, false); // carries the total that the first two built
        rule(4, 3, 5, 1, true);
        rule(5, 3, 0, 1, false); // a target row 0 counts nowhere
        registry().routine("TESTAKCE", [this] {
            ++actions;
            return true;
        });
    }

    ~VatReturnFigures() override { variables::release("dphrekap"); }

    void postReturn(const DocumentNumber& document) const {
        line(document, "T21", true, Decimal::fromScaled(2104, 1), Decimal::fromScaled(10002, 1));
        line(document, "T21", true, Decimal::fromScaled(103, 1), Decimal::fromScaled(503, 1));
        line(document, "T21", true, 9999, 9999, true); // the line that clears the VAT account
        line(document, "T21", false, Decimal::fromScaled(1055, 1), 500);
        line(document, "R21", true, Decimal::fromScaled(425, 1), 200);
        line(document, "T12", false, 12, 100);
        line(document, "X99", true, 77, 770); // a code that the statement does not map
    }

    static QStringList rows(const Array& cells) {
        QStringList all;
        for (int row = 1; row <= cells.rows(); ++row) {
            QStringList line;
            for (int column = 1; column <= cells.columns(); ++column)
                line << cells.at(row, column).as<Decimal>().toString();
            all << line.join(u' ');
        }
        return all;
    }

    static Array figures(const DocumentNumber& document) {
        const Scope lent{{"_akt_doklad", document.text()}};
        std::vector<Value> arguments{QString("TEST"), Value(Array(1, 0))};
        registry().callByReference("GENVYKHLDPH", arguments);
        return arguments[1].array();
    }

    int actions = 0;
    const TestFirm firm{{registerRules, registerReports}};
};

// T21 debit 210,40 + 10,30 → 221, bases 1 000,20 + 50,30 → 1 051; T21 credit 105,50 → 106, 500; R21 in
// column 3: 42,50 → 43, base 200. Row 4 = row 1 − row 2; row 5 = row 4 + 0,5 × 43 = 21,5 → 22, base + 200.
const QStringList expected{"221 1051 0 0 0 0 0 0 0", "106 500 0 0 0 0 0 0 0", "0 200 43 0 0 0 0 0 0",
                           "115 551 0 0 0 0 0 0 0", "137 751 0 0 0 0 0 0 0"};

TEST_F(VatReturnFigures, TheLinesFallIntoTheirRowsAndColumnsAndTheSumRulesCarryThem) {
    const DocumentNumber document = returnDocument();
    postReturn(document);
    EXPECT_THAT(rows(figures(document)),
                ElementsAre(expected[0], expected[1], expected[2], expected[3], expected[4]));
    EXPECT_EQ(actions, 0) << "an array asks for the figures alone";
    EXPECT_EQ(variables::find("dphkoef")->as<Decimal>(), Decimal::fromScaled(5, 1));

    // Printed from the return's header: the figures into dphrekap, the supplementary action in place of any
    // settlement, and the header selected again.
    workAreas::add("zdroj", openHeaders(journal()));
    ASSERT_TRUE(workAreas::get("zdroj").seek(document));
    workAreas::select("zdroj");
    Formula("GENVYKHLDPH('TEST')").evaluate();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    EXPECT_THAT(rows(variables::find("dphrekap")->array()),
                ElementsAre(expected[0], expected[1], expected[2], expected[3], expected[4]));

    // A code without a definition leaves the figures as they were; the remover releases them.
    Formula("GENVYKHLDPH('NENI')").evaluate();
    EXPECT_EQ(rows(variables::find("dphrekap")->array()).size(), 5);
    EXPECT_EQ(Formula("RMHLDPH()").evaluate(), Value(true));
    EXPECT_FALSE(variables::exists("dphrekap"));
}

TEST_F(VatReturnFigures, TheRightToRoundTheCoefficientDownRoundsOnlyTheCoefficientsProduct) {
    const DocumentNumber document = returnDocument();
    postReturn(document);
    firm.set("ZAOKRKOEF", true, {"UC"});
    // 0,5 × 43 = 21,5 → 21; every other cell as the definition rounds it.
    EXPECT_THAT(rows(figures(document)),
                ElementsAre(expected[0], expected[1], expected[2], expected[3], "136 751 0 0 0 0 0 0 0"));
}

TEST_F(VatReturnFigures, AReturnWithoutLinesIsAllZeros) {
    const DocumentNumber document = returnDocument();
    EXPECT_THAT(rows(figures(document)),
                ElementsAre("0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
                            "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0"));
}

TEST_F(VatReturnFigures, ThePrintedDocumentsNumberChoosesTheReturnBeforeTheSelectedRow) {
    // The register's document print leaves the number in _tisteny_doklad; the selected header is another,
    // empty return, whose figures would be all zeros.
    const DocumentNumber document = returnDocument();
    postReturn(document);
    const DocumentNumber other = returnDocument();
    workAreas::add("zdroj", openHeaders(journal()));
    ASSERT_TRUE(workAreas::get("zdroj").seek(other));
    workAreas::select("zdroj");
    {
        const Scope lent{{"_tisteny_doklad", document.text()}};
        Formula("GENVYKHLDPH('TEST')").evaluate();
    }
    EXPECT_THAT(rows(variables::find("dphrekap")->array()),
                ElementsAre(expected[0], expected[1], expected[2], expected[3], expected[4]));
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
}

TEST_F(VatReturnFigures, ASubtractingRuleOfTheCoefficientTakesTheRoundedProductAndTheBaseAway) {
    // Row 5 = row 4 − 0,5 × 43: −21,5 rounds away from zero to −22, so 115 − 22 = 93; base 551 − 200 = 351.
    Cursor rules = openTable(ucvdps::table);
    for (const Record& row : rules.all())
        if (row[ucvdps::bezkor])
            rules.update({{ucvdps::typzprac, 2}});
    const DocumentNumber document = returnDocument();
    postReturn(document);
    EXPECT_THAT(rows(figures(document)),
                ElementsAre(expected[0], expected[1], expected[2], expected[3], "93 351 0 0 0 0 0 0 0"));
}

} // namespace
} // namespace tavelorn
