// The VAT return printed straight from the VAT codes: the boxes of the form that each code names, and the
// return listed per code, over a return document's ledger lines; each box worked by hand.

#include "ledger_lines.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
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

class VatCodeRecapitulation : public testing::Test, protected VatReturnLines {
protected:
    VatCodeRecapitulation() {
        session().gdatum = Date(2026, 3, 31);
        Cursor codes = firm.unit("UC").open(ucdphk::table);
        // Z1 has no box for the tax of a debit line nor for the base of a credit line; Z2 has no VAT account.
        codes.insert({{ucdphk::dphkod, "Z1"},
                      {ucdphk::ucetno, "343"},
                      {ucdphk::czaklmd, 90},
                      {ucdphk::cdphmd, 0},
                      {ucdphk::czakldal, 0},
                      {ucdphk::cdphdal, 91}});
        codes.insert({{ucdphk::dphkod, "Z2"}, {ucdphk::czakldal, 92}, {ucdphk::cdphdal, 93}});
    }

    ~VatCodeRecapitulation() override { variables::release("dphrekap"); }

    static void postReturn(const DocumentNumber& document) {
        line(document, "Z1", true, Decimal::fromScaled(105, 1), Decimal::fromScaled(1004, 1));
        line(document, "Z1", true, Decimal::fromScaled(44, 1), Decimal::fromScaled(206, 1));
        line(document, "Z1", false, Decimal::fromScaled(75, 1), 0);
        line(document, "Z2", false, 3, 30);
        line(document, "Z1", true, 999, 999, true); // clears the VAT account
        line(document, "Q9", true, 50, 500);        // a code that the table lacks
    }

    static void selectHeader(const DocumentNumber& document) {
        workAreas::close("zdroj");
        workAreas::add("zdroj", openHeaders(journal()));
        ASSERT_TRUE(workAreas::get("zdroj").seek(document));
        workAreas::select("zdroj");
    }

    /// The boxes that hold anything, as "box=amount".
    static QStringList boxes() {
        const Array& cells = variables::find("dphrekap")->array();
        QStringList filled;
        EXPECT_EQ(cells.size(), 100);
        EXPECT_EQ(cells.columns(), 0) << "one-dimensional";
        for (int box = 1; box <= 100; ++box)
            if (const Decimal amount = cells.at(box).as<Decimal>(); amount != 0)
                filled << QString::number(box) + "=" + amount.toString();
        return filled;
    }

    static QString row(const QString& code) {
        const Array& cells = variables::find("dphrekap")->array();
        for (int row = 1; row <= cells.rows(); ++row)
            if (cells.at(row, 1).text().trimmed() == code) {
                QStringList values{code};
                for (int column = 2; column <= 5; ++column)
                    values << cells.at(row, column).as<Decimal>().toString();
                return values.join(u' ');
            }
        return "no row of " + code;
    }

    const TestFirm firm{{registerRules, registerReports}};
};

TEST_F(VatCodeRecapitulation, EachLineFillsTheBoxesThatItsCodeNames) {
    const DocumentNumber document = returnDocument();
    postReturn(document);
    selectHeader(document);
    registry().call("NGENHLDPH");
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    // Z1's debit bases 100,40 + 20,60 = 121 in box 90, its taxes in none; its credit tax 7,50 → 8 in box 91;
    // Z2's credit base and tax in boxes 92 and 93.
    EXPECT_THAT(boxes(), ElementsAre("90=121", "91=8", "92=30", "93=3"));

    const DocumentNumber empty = returnDocument();
    selectHeader(empty);
    registry().call("NGENHLDPH");
    EXPECT_THAT(boxes(), testing::IsEmpty());
}

TEST_F(VatCodeRecapitulation, TheListPerCodeHoldsTheSidesOfEveryCodeWithAVatAccount) {
    const DocumentNumber document = returnDocument();
    postReturn(document);
    selectHeader(document);
    registry().call("GENHLDPH");
    EXPECT_EQ(workAreas::selected(), "ZDROJ");
    // Both debit lines of Z1 count: a return whose code's lines of one side stood on two VAT accounts would
    // otherwise print only the last of them. 100,40 + 20,60 = 121 and 10,50 + 4,40 = 14,90 → 15.
    EXPECT_EQ(row("Z1"), "Z1 121 15 0 8");
    EXPECT_EQ(row("Z2"), "no row of Z2");
    EXPECT_EQ(row("T21"), "T21 0 0 0 0");

    const DocumentNumber empty = returnDocument();
    selectHeader(empty);
    registry().call("GENHLDPH");
    EXPECT_EQ(row("Z1"), "Z1 0 0 0 0");
}

} // namespace
} // namespace tavelorn
