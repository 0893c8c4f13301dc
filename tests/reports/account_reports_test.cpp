/*
 * Drives two accounting reports through the user interface and checks the figures shown on the
 * screen and, for the VAT report, in a printed PDF. The fixture logs in and posts three balanced
 * documents, the third reversing the sides of the first with smaller amounts. Each test then picks
 * its report from the menu, limits it to March and compares whole table columns as formatted text.
 */
#include "support/pdf_text.h"

#include "reports/ledger_lines.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Sales and purchases of March with their VAT, opened from the menu as the accountant does.
class AccountReports : public testing::Test, protected LedgerLines {
protected:
    AccountReports() {
        shell.logIn();
        post(Date(2026, 3, 2), {{"311", true, 1210}, {"604", false, 1000}, {"343", false, 210, "T21", 1000}});
        post(Date(2026, 3, 3), {{"504", true, 700}, {"343", true, 84, "T12", 700}, {"321", false, 784}});
        post(Date(2026, 3, 4), {{"604", true, 100}, {"343", true, 21, "T21", 100}, {"311", false, 121}});
    }

    // Fills the first row of the selection table with the date range; the tab at the end of the
    // typed text leaves the cell. The user is returned so that a test can chain the button it
    // wants.
    User& showMarch(const QString& report) {
        user.choose("Účetnictví", "Sestavy", report);
        return user.clickCell("vyber", 0, "Dle")
            .clickCell("vyber", 0, "Hodnota")
            .type("1.3.2026,31.3.2026\t");
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(AccountReports, TheResultsShowExpensesAndRevenuesOfTheirAccounts) {
    showMarch("Výsledovka").click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("504", "604"));
    EXPECT_THAT(user.column("zobraz", "Název"), ElementsAre("Prodané zboží", "Tržby za zboží"));
    EXPECT_THAT(user.column("zobraz", "Náklady"), ElementsAre("700,00", "0,00"));
    // 604 is shown as one net figure: 1 000 credit less 100 debit gives 900.
    EXPECT_THAT(user.column("zobraz", "Výnosy"), ElementsAre("0,00", "900,00"));
    user.click("Zavřít").click("Skončit");
}

TEST_F(AccountReports, TheStatisticsOfTheVatLinesSumTaxAndBaseByAccountAndCodeAndThePrintDoesTheSame) {
    showMarch("DPH podle účtů").click("Zobrazit");
    // Three rows match the three posted lines of 343; the statistics then bring them down to two
    // codes.
    EXPECT_EQ(user.column("zobraz", "Účet").size(), 3);
    user.click("Statistika");
    EXPECT_THAT(user.column("zobraz", "Kód DPH"), ElementsAre("T12", "T21"));
    EXPECT_THAT(user.column("zobraz", "Daň MD"), ElementsAre("84,00", "21,00"));
    EXPECT_THAT(user.column("zobraz", "Základ MD"), ElementsAre("700,00", "100,00"));
    // The sides of T21 stay apart: 21 debit and 210 credit are not netted to 189.
    EXPECT_THAT(user.column("zobraz", "Daň Dal"), ElementsAre("0,00", "210,00"));
    EXPECT_THAT(user.column("zobraz", "Základ Dal"), ElementsAre("0,00", "1 000,00"));
    EXPECT_FALSE(user.isVisible("stat"));
    user.picture(inRunFolder("vat_by_account.png"));
    user.click("Zavřít").click("Zavřít");

    user.click("Tisk");
    const QString file = shell.path() + "/dph.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString printed = pdfText(file);
    for (const char* text : {"DPH podle účtů a kódů", "T12", "T21", "1 000,00", "210,00", "84,00"})
        EXPECT_TRUE(printed.contains(text)) << text << "\n" << printed.toStdString();
    EXPECT_EQ(workAreas::find("DocUcDPH"), nullptr) << "the print removes what it built";
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
