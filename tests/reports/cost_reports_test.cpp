// The incidental acquisition costs (Prodej → Sestavy) and the statement of cost centres and projects
// (Účetnictví → Sestavy) over ledger lines written as the postings write them, worked out by hand.

#include "support/pdf_text.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes journal lines straight into the store, has the user open a report from the Sestavy menu,
// and compares the columns shown and the text of the PDF with sums worked by hand. The lines go in
// through post before open fills in the criteria, so that Zobrazit finds them. The criteria window
// stays open behind a result: closing the result with Zavřít leads back to it, and from there a
// test can print with the same criteria or change them and show again.
class CostReports : public testing::Test {
protected:
    CostReports() { shell.logIn(); }

    struct Line {
        QString account;
        bool debit;
        int amount;
        Date day;
        // The cause that the ordinary lines carry; a test names another, such as C, for a line
        // that must be told apart from a purchase.
        QString cause = "B";
        QString centre = {};
        QString project = {};
    };

    // Gives each line a header of its own, dated as the line, so the two sides of one posting land
    // in separate documents. The header is inserted first because the line has to carry the
    // document number that the insert returns.
    void post(const std::vector<Line>& lines) {
        const Unit journal(session().firm(), "UD", "01");
        for (const Line& line : lines) {
            const DocumentNumber document = openHeaders(journal).insert(
                {{sypohb::mena, "Kč"}, {sypohb::phdat, line.day}}, WriteContext(journal))[sypohb::doklad];
            journal.open(uckohb::table)
                .insert({{uckohb::doklad, document},
                         {uckohb::pricina, line.cause},
                         {uckohb::ucetno, line.account},
                         {uckohb::ucstr, line.debit},
                         {uckohb::datum, line.day},
                         {uckohb::castka, line.amount},
                         {uckohb::stredisko, line.centre},
                         {uckohb::projekt, line.project}},
                        WriteContext(journal));
        }
    }

    // Each criterion pairs a row of the criteria table, counted from 0, with the value to type.
    // The click on Dle ticks the row and the tab leaves the cell after typing. As a second click
    // on Dle would untick the row, this suits a freshly opened window.
    User& open(const QString& menu, const QString& row,
               const std::vector<std::pair<int, QString>>& criteria) {
        user.choose(menu, "Sestavy", row);
        for (const auto& [at, value] : criteria)
            user.clickCell("vyber", at, "Dle").clickCell("vyber", at, "Hodnota").type(value + "\t");
        return user;
    }

    // Tisk is pressed twice: first to reach the choice of output, then, with the file and PDF
    // chosen, to print. The file goes to the shell's own folder and its text is read back from
    // there.
    QString printed(const QString& name) {
        const QString path = shell.path() + "/" + name;
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(path);
        return pdfText(path);
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(CostReports, TheIncidentalCostsFallOnTheGoodsSoldInTheShareTheyHaveInTheStock) {
    // The purchase and its transport are from February and still count, although the period starts
    // on 1 March, while the goods sold are cut to the period: of 7 000 and 30 000 on 504 the 30
    // 000 remains. The 99 999 on 311 would stand out in whichever column took it.
    post({{"132", true, 100000, Date(2025, 12, 31)},   // stock before the first open day
          {"1329", true, 5000, Date(2025, 12, 31)},    // incidental costs held in stock then
          {"131", true, 50000, Date(2026, 2, 10)},     // bought
          {"131", true, 20000, Date(2026, 3, 5), "C"}, // a stock line: not a purchase
          {"131", false, 20000, Date(2026, 3, 6), "C"},
          {"1319", true, 5000, Date(2026, 2, 20)},  // transport of the goods bought
          {"13191", true, 777, Date(2026, 2, 20)},  // the default takes 1319 alone
          {"1329", false, 1000, Date(2026, 2, 20)}, // released before the period
          {"504", true, 7000, Date(2026, 2, 15)},   // sold before the period
          {"504", true, 30000, Date(2026, 3, 10)},  // sold in it
          {"311", true, 99999, Date(2026, 3, 10)}});

    open("Prodej", "Vedlejší pořizovací náklady", {{0, "1.3.2026,31.3.2026"}, {1, "ZBOZI"}})
        .click("Zobrazit");
    user.picture(inRunFolder("sales_incidental_costs_result.png"));
    EXPECT_THAT(user.column("zobraz", "Zásoby na počátku"), ElementsAre("100 000,00"));
    EXPECT_THAT(user.column("zobraz", "Pořízeno"), ElementsAre("50 000,00"));
    EXPECT_THAT(user.column("zobraz", "Náklady na skladě na počátku"), ElementsAre("5 000,00"));
    // The debit on 1319 by itself: with 13191 it would be 5 777, and less the release on 1329 it
    // would be 4 000.
    EXPECT_THAT(user.column("zobraz", "Vedlejší náklady"), ElementsAre("5 000,00"));
    EXPECT_THAT(user.column("zobraz", "Prodané zboží"), ElementsAre("30 000,00"));
    EXPECT_THAT(user.column("zobraz", "Od"), ElementsAre("01.03.2026"));
    // (5 000 + 5 000) ÷ (100 000 + 50 000) of the 30 000 sold.
    user.click("Statistika").sees("připadající na prodané zboží: 2 000,00 Kč");
    user.picture(inRunFolder("sales_incidental_share.png")).click("OK");
    user.click("Zavřít");

    const QString text = printed("naklady.pdf");
    EXPECT_THAT(text.toStdString(), HasSubstr("Vedlejší pořizovací náklady prodaného zboží"));
    EXPECT_THAT(text.toStdString(), HasSubstr("2 000,00"));
    // The share itself, before it is applied to the goods sold: 10 000 ÷ 150 000.
    EXPECT_THAT(text.toStdString(), HasSubstr("6,67 %"));
    EXPECT_THAT(text.toStdString(), HasSubstr("1 000,00")) << "released before the period";
}

// Nothing is posted on 132 or 131, so the amount to divide by is 0 + 0. Goods sold of 3 000 are
// there, which shows that it is the missing stock, not missing sales, that leaves the share out.
TEST_F(CostReports, WithoutStockOrPurchasesNoShareOfTheIncidentalCostsIsWorkedOut) {
    post({{"1319", true, 5000, Date(2026, 3, 2)}, {"504", true, 3000, Date(2026, 3, 10)}});
    open("Prodej", "Vedlejší pořizovací náklady", {{0, "1.3.2026,31.3.2026"}}).click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Vedlejší náklady"), ElementsAre("5 000,00"));
    user.click("Statistika").sees("nelze spočítat").click("OK");
    user.click("Zavřít");
}

TEST_F(CostReports, TheStatementOfCostCentresSplitsTheTurnoversByTheTypeOfTheAccount) {
    post({{"501", true, 1000, Date(2026, 3, 2), "B", "S1", "P1"},
          {"321", false, 1000, Date(2026, 3, 2), "B", "S1", "P1"},
          {"602", false, 3000, Date(2026, 3, 5), "B", "S1", "P2"},
          {"602", true, 200, Date(2026, 3, 6), "B", "S2", "P1"},
          {"311", false, 50, Date(2026, 3, 7), "B", "S2", "P1"}});

    // The condition S takes the cost centres beginning with it, and a condition on the centre
    // alone gives one row per centre.
    open("Účetnictví", "Střediska a zakázky", {{0, "1.3.2026,31.3.2026"}, {1, "S"}}).click("Zobrazit");
    user.picture(inRunFolder("sales_cost_centres_result.png"));
    EXPECT_THAT(user.column("zobraz", "Středisko"), ElementsAre("S1", "S2"));
    EXPECT_THAT(user.column("zobraz", "Zakázka"), ElementsAre("", "")) << "projects are summed";
    EXPECT_THAT(user.column("zobraz", "Náklady MD"), ElementsAre("1 000,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Pasiva Dal"), ElementsAre("1 000,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Výnosy Dal"), ElementsAre("3 000,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Výnosy MD"), ElementsAre("0,00", "200,00"));
    EXPECT_THAT(user.column("zobraz", "Aktiva Dal"), ElementsAre("0,00", "50,00"));
    // Revenues less expenses: 3 000 − 1 000 for S1 and 0 − 200 for S2. The amounts on 321 and 311
    // belong to the balance sheet and leave the result as it is.
    EXPECT_THAT(user.column("zobraz", "Výsledek"), ElementsAre("2 000,00", "-200,00"));
    user.click("Zavřít");
    const QString text = printed("strediska.pdf");
    EXPECT_THAT(text.toStdString(), HasSubstr("Střediska a zakázky"));
    // 2 000 − 200, a total that the columns checked above do not show.
    EXPECT_THAT(text.toStdString(), HasSubstr("1 800,00")) << "the result of both";

    // Without a condition on either, the rows are the pairs of cost centre and project.
    user.clickCell("vyber", 1, "Dle").click("Zobrazit");
    user.picture(inRunFolder("sales_cost_centres_pairs.png"));
    // The click on Dle has unticked the centre, while the condition on the date still holds.
    EXPECT_THAT(user.column("zobraz", "Středisko"), ElementsAre("S1", "S1", "S2"));
    EXPECT_THAT(user.column("zobraz", "Zakázka"), ElementsAre("P1", "P2", "P1"));
    // The 2 000 of S1 now falls apart into −1 000 for P1 and 3 000 for P2.
    EXPECT_THAT(user.column("zobraz", "Výsledek"), ElementsAre("-1 000,00", "3 000,00", "-200,00"));
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
