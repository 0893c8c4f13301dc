#include "support/pdf_text.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucvdph.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include <map>

// The VAT return of a trader's month, settled and printed from the VAT settlement's window as an accountant
// does, each box checked against the sums of the VAT lines that the settlement took.

namespace tavelorn {
namespace {

class VatReturnPrint : public testing::Test {
protected:
    VatReturnPrint() {
        books.addItem("A1");
        books.addWork("W12", {{skcisl::dphprod, "T12"}, {skcisl::dphnak, "T12"}});
        books.addWork("EU", {{skcisl::dphprod, "SE0"}, {skcisl::dphnak, "T21"}});
        books.addWork("OBAL", {{skcisl::dphnak, "R21"}, {skcisl::dphprod, "T0"}});
        books.addPartner("BETA", {{obprtn::dic, "DE123456789"}});
    }

    /// Settles the period onto 343900 from the menu, and prints the return into a PDF file, whose text it
    /// gives.
    QString settleAndPrint(Date from, Date to, const QString& name) {
        user.choose("Účetnictví", "Hlášení DPH…");
        user.pick("udjednno", "01").type("datumod", czech::date(from)).type("dphdat", czech::date(to));
        user.type("ucetno", "343900").click("Provést");
        user.sees("Hlášení DPH za období " + czech::date(from) + " až " + czech::date(to)).click("OK");
        returns.push_back(DocumentNumber(user.text("uddoklad")));
        // The settlement's document prints through the older print manager, on its printer into a PDF file.
        user.click("Tisk");
        user.pick("aktrepo", "Přiznání k DPH");
        const QString file = shell.path() + "/" + name + ".pdf";
        user.click("Tisk").picksFile(file);
        user.click("Skončit");
        return pdfText(file, true);
    }

    /// The settled lines of the return, summed by VAT code and side as the test reads them: {base, tax}.
    std::map<QString, std::pair<Decimal, Decimal>> settledSums(const DocumentNumber& document) const {
        std::map<QString, std::pair<Decimal, Decimal>> sums;
        for (const Record& line : books.unit("UD").open(uckohb::table, "saldo").startingWith(document)) {
            if (line[uckohb::doklad] == document || line[uckohb::zruseno])
                continue;
            auto& sum = sums[line[uckohb::odkazc] + (line[uckohb::ucstr] ? " Dr" : " Cr")];
            sum.first += line[uckohb::odkazn];
            sum.second += line[uckohb::castka];
        }
        return sums;
    }

    /// The figures of a return as GENVYKHLDPH computes them for an array.
    static Array figures(const DocumentNumber& document) {
        const Scope lent{{"_akt_doklad", document.text()}};
        std::vector<Value> arguments{QString("DPH2011"), Value(Array(1, 0))};
        registry().callByReference("GENVYKHLDPH", arguments);
        return arguments[1].array();
    }

    static Decimal at(const Array& cells, int row, int column) { return cells.at(row, column).as<Decimal>(); }

    static bool hasLine(const QString& text, const QString& pattern) {
        return text.contains(QRegularExpression("(^|\\n)\\s*" + pattern + "\\s*(\\n|$)"));
    }

    TestShell shell;
    User& user = shell.user;
    struct LoggedIn {
        explicit LoggedIn(TestShell& shell) { shell.logIn(); }
    } loggedIn{shell};
    Bookkeeper books{session().firm()};
    std::vector<DocumentNumber> returns;
};

TEST_F(VatReturnPrint, EachBoxOfMarchHoldsTheSumOfTheVatLinesOfItsCodes) {
    books.on(Date(2026, 3, 2));
    const DocumentNumber sale = books.write("FV", {{"A1", 10, 1000}, {"W12", 2, 450}});
    books.write("FV", {{"EU", 1, 8000}}, {.partner = "BETA"});
    books.write("FP", {{"A1", 4, 700}});
    books.on(Date(2026, 3, 12));
    books.credit(sale, {{0, 1}});
    books.write("FP", {{"OBAL", 3, 100}});
    books.on(Date(2026, 4, 1));
    books.write("FV", {{"A1", 1, 999}}); // the next month's
    // The bank month: the sale paid, the purchases paid.
    books.on(Date(2026, 3, 20));
    books.pay(sale);

    session().gdatum = Date(2026, 3, 31);
    const QString text = settleAndPrint(Date(2026, 3, 1), Date(2026, 3, 31), "brezen");
    const auto sums = settledSums(returns.back());
    const auto base = [&](const QString& key) { return sums.contains(key) ? sums.at(key).first : Decimal(); };
    const auto tax = [&](const QString& key) { return sums.contains(key) ? sums.at(key).second : Decimal(); };
    const Array cells = figures(returns.back());
    // Whole crowns, each box rounded from its lines' sum.
    const std::vector<std::tuple<int, int, Decimal>> boxes{
        {1, 2, base("T21 Cr")}, {1, 1, tax("T21 Cr")},   {2, 2, base("T12 Cr")},
        {2, 1, tax("T12 Cr")},  {20, 2, base("SE0 Cr")}, {40, 2, base("T21 Dr") + base("R21 Dr")},
        {40, 1, tax("T21 Dr")}, {40, 3, tax("R21 Dr")},  {50, 2, base("T0 Cr")}};
    for (const auto& [row, column, sum] : boxes)
        EXPECT_EQ(at(cells, row, column), sum.rounded(0)) << row << "/" << column;
    EXPECT_EQ(at(cells, 1, 2), 9000_d) << "ten pieces sold, one credited";
    EXPECT_EQ(at(cells, 46, 1), at(cells, 40, 1) + at(cells, 41, 1));
    EXPECT_EQ(at(cells, 62, 1), at(cells, 1, 1) + at(cells, 2, 1));
    // The stored coefficient 1 leaves the whole reduced deduction.
    EXPECT_EQ(at(cells, 52, 1), at(cells, 46, 3));
    EXPECT_EQ(at(cells, 63, 1), at(cells, 46, 1) + at(cells, 52, 1));
    EXPECT_EQ(at(cells, 64, 1), at(cells, 62, 1) - at(cells, 63, 1));
    EXPECT_EQ(at(cells, 53, 1), 0_d) << "only December settles the year";

    const auto amount = [](Decimal value) { return czech::number(value, 0); };
    EXPECT_TRUE(text.contains("Přiznání k dani z přidané hodnoty")) << text.toStdString();
    EXPECT_TRUE(
        hasLine(text, "1 +Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku, základní sazba +" +
                          amount(at(cells, 1, 2)) + " +" + amount(at(cells, 1, 1))))
        << text.toStdString();
    EXPECT_TRUE(hasLine(text, "20 +Dodání zboží do jiného členského státu +8 000"));
    EXPECT_TRUE(hasLine(text, "64 +Vlastní daňová povinnost +" + amount(at(cells, 64, 1))));
    EXPECT_TRUE(hasLine(text, "65 +Nadměrný odpočet +0"));
}

TEST_F(VatReturnPrint, TheDecemberReturnSettlesTheYearsCoefficientOfTheReducedDeduction) {
    // Taxed sales of 10,000 and exempt ones of 5,000: 10,000 / 15,000 is 0.667, rounded up to 0.67.
    books.on(Date(2026, 11, 5));
    books.write("FV", {{"A1", 10, 1000}});
    books.write("FV", {{"OBAL", 50, 100}});
    books.write("FP", {{"OBAL", 20, 100}});
    session().gdatum = Date(2026, 11, 30);
    settleAndPrint(Date(2026, 11, 1), Date(2026, 11, 30), "listopad");
    books.on(Date(2026, 12, 7));
    books.write("FP", {{"OBAL", 10, 100}});
    session().gdatum = Date(2026, 12, 31);
    const QString text = settleAndPrint(Date(2026, 12, 1), Date(2026, 12, 31), "prosinec");

    // The year deducted 420 + 210 of reduced tax in full; settled at 0.67 it is 422 (630 × 0.67 = 422.1).
    EXPECT_TRUE(hasLine(text, "53 +Vypořádací .* +67,00 % +-208 +422")) << text.toStdString();
    const Array cells = [&] {
        const Scope lent{{"_akt_doklad", returns.back().text()}};
        // The print's own figures, with the settlement that the array form leaves out.
        registry().call("GENVYKHLDPH", {QString("DPH2011")});
        return variables::find("dphrekap")->array();
    }();
    EXPECT_EQ(at(cells, 53, 2), Decimal::fromScaled(67, 2));
    EXPECT_EQ(at(cells, 53, 1), -208_d);
    EXPECT_EQ(at(cells, 63, 1), 210_d - 208_d) << "the December deduction lessened by the settlement";
    EXPECT_EQ(at(figures(returns.back()), 53, 1), 0_d) << "the array form settles nothing";

    // A corrective return of December is settled at the year's coefficient: the year again at 0.67 gives
    // the same coefficient, so the deduction stays as the returns at 0.67 had it (281 + 141) and changes by
    // 0.
    Cursor headers = openHeaders(books.unit("UD"));
    ASSERT_TRUE(headers.seek(returns.back()));
    headers.update({{sypohb::prkod, "HLDPHD"}}, WriteContext(books.unit("UD")));
    const Array corrected = [&] {
        const Scope lent{{"_tisteny_doklad", returns.back().text()}};
        registry().call("GENVYKHLDPH", {QString("DPH2011")});
        return variables::find("dphrekap")->array();
    }();
    EXPECT_EQ(at(corrected, 52, 2), Decimal::fromScaled(67, 2));
    EXPECT_EQ(at(corrected, 53, 3), 422_d);
    EXPECT_EQ(at(corrected, 53, 1), 0_d);
    EXPECT_EQ(variables::find("dphkoef")->as<Decimal>(), Decimal::fromScaled(67, 2));

    // A turnover under two millions gives a quarterly payer Q2 and a monthly one Q.
    Cursor statements = books.unit("UC").open(ucvdph::table, "vykazdph");
    ASSERT_TRUE(statements.seek("DPH2011"));
    EXPECT_EQ(statements[ucvdph::rockod], firmRow()[symain::typplatce] == 1 ? "Q" : "Q2");
}

TEST_F(VatReturnPrint, TheRightToRoundTheReducedDeductionDownRoundsItDown) {
    books.on(Date(2026, 3, 5));
    books.write("FP", {{"OBAL", 10, 100}}); // 210 of reduced tax
    session().gdatum = Date(2026, 3, 31);
    settleAndPrint(Date(2026, 3, 1), Date(2026, 3, 31), "kraceni");
    Cursor statements = books.unit("UC").open(ucvdph::table, "vykazdph");
    ASSERT_TRUE(statements.seek("DPH2011"));
    statements.update({{ucvdph::koef, Decimal::fromScaled(67, 2)}}, WriteContext(books.unit("UC")));

    EXPECT_EQ(at(figures(returns.back()), 52, 1), 141_d) << "210 × 0.67 = 140.7";
    shell.set("ZAOKRKOEF", true, {"UC"});
    EXPECT_EQ(at(figures(returns.back()), 52, 1), 140_d);
}

} // namespace
} // namespace tavelorn
