#include "support/pdf_text.h"

#include "output/generator/report_generator.h"
#include "platform/forms/window.h"
#include "platform/tables/work_areas.h"
#include "reports/ledger_lines.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The firm's books with lines before, in and after March 2026 on accounts of group 3, each against the
/// bank account 221, opened from the menu as the accountant does.
class TrialBalance : public testing::Test, protected LedgerLines {
protected:
    TrialBalance() {
        shell.logIn();
        line(Date(2025, 12, 10), "311", true, 1000);
        line(Date(2026, 3, 5), "311", true, 200);
        line(Date(2026, 3, 20), "311", false, 50);
        line(Date(2026, 4, 10), "311", true, 70);
        line(Date(2026, 3, 15), "321", false, 300);
        line(Date(2026, 3, 16), "343", true, 63);
    }

    static void line(Date day, const QString& account, bool debit, int amount) {
        post(day, {{account, debit, amount}, {"221", !debit, amount}});
    }

    QString printedText(const QString& name) {
        const QString file = shell.path() + "/" + name;
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        return pdfText(file);
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(TrialBalance, MarchOfGroupThreeShowsAndPrintsARowPerAccountWithItsOpeningAndTurnover) {
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    EXPECT_EQ(user.title(), "Obratová předvaha");
    EXPECT_THAT(user.column("vyber", "Položka pro výběr"),
                ElementsAre("Datum zápisu", "Účet", "Mezisoučty podle počtu znaků účtu"));
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("31.2.2026\t");
    user.sees("Zadaná hodnota není platné datum.").click("OK");
    user.press("CTRL+A").type("1.3.2026,31.3.2026\t");
    user.clickCell("vyber", 1, "Dle").clickCell("vyber", 1, "Hodnota").type("9\t");
    user.click("Zobrazit").sees("Zadaným podmínkám neodpovídá žádný záznam.").click("OK");

    user.clickCell("vyber", 1, "Hodnota").press("CTRL+A").type("3\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("311", "321", "343"));
    EXPECT_THAT(user.column("zobraz", "Název"),
                ElementsAre("Odběratelé", "Dodavatelé", "Daň z přidané hodnoty"));
    EXPECT_THAT(user.column("zobraz", "Počátek MD"), ElementsAre("1 000,00", "0,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Obrat MD"), ElementsAre("200,00", "0,00", "63,00"));
    EXPECT_THAT(user.column("zobraz", "Obrat Dal"), ElementsAre("50,00", "300,00", "0,00"));
    EXPECT_THAT(user.column("zobraz", "Konečný zůstatek"), ElementsAre("1 150,00", "-300,00", "63,00"));
    user.picture(inRunFolder("trial_balance.png"));
    user.click("Zavřít").click("Zobrazit");
    const auto generator = Window::named<gensest>(session().gaktobj);
    ASSERT_TRUE(generator);
    EXPECT_EQ(std::ranges::count_if(workAreas::relations("DocObRo"),
                                    [&](const Relation& relation) {
                                        return upper(relation.child) == upper(generator->related1());
                                    }),
              1);
    user.click("Zavřít");

    user.click("Tisk");
    const QString printed = printedText("predvaha.pdf");
    for (const char* text : {"Obratová předvaha", "311", "Odběratelé", "1 000,00", "1 150,00", "321",
                             "-300,00", "343", "Datum zápisu OD,DO 1.3.2026,31.3.2026"})
        EXPECT_TRUE(printed.contains(text)) << text << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains("221") || printed.contains("Celkem 3")) << printed.toStdString();

    // With a detail level the print totals the accounts that begin alike.
    user.clickCell("vyber", 2, "Dle").clickCell("vyber", 2, "Hodnota").type("2\t");
    user.click("Tisk");
    const QString totalled = printedText("predvaha2.pdf");
    EXPECT_TRUE(totalled.contains("Celkem 31") && totalled.contains("Celkem 34")) << totalled.toStdString();
    user.picture(inRunFolder("trial_balance_print.png"));
    user.click("Skončit");
}

/// All the books' accounts in March, by hand: the opening 1,000 of 311 against 221, and the turnover
/// 200 + 50 + 300 + 63 on each side, each line against 221. The row under the grid shows both sides equal.
TEST_F(TrialBalance, TheShownMarchEndsWithTotalsWhoseDebitEqualsCredit) {
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.3.2026,31.3.2026\t");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("221", "311", "321", "343"));
    const std::pair<const char*, const char*> totals[]{{"soucet_POCMD", "1 000,00"},
                                                       {"soucet_POCDAL", "1 000,00"},
                                                       {"soucet_MD", "613,00"},
                                                       {"soucet_DAL", "613,00"},
                                                       {"soucet_ZUSTATEK", "0,00"}};
    for (const auto& [control, total] : totals)
        EXPECT_EQ(user.text(control), QString(total)) << control;
    user.click("Zavřít").click("Skončit");
}

/// Without a date criterion the period runs from the closing of the books to the working date, 31 March, and
/// the lines of April count in it all the same: 311's 70 of 10 April and 336's 5 of the same day, which is
/// that account's first line, each against 221. Debits by hand: 1,000 (221 of 311's December line is a
/// credit) + 200 + 70 + 63 + 5 = 1,338 of the accounts of group 3, and 50 + 300 on 221 = 350: 1,688 on each
/// side, since every line has its counter line. The print ends with the same totals, and gives each account's
/// name whole.
TEST_F(TrialBalance, WithoutADateCriterionEveryAccountTakesTheSameLinesAndTheTotalsBalance) {
    line(Date(2026, 4, 10), "336", true, 5);
    session().gdatum = Date(2026, 3, 31);
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    user.click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("221", "311", "321", "336", "343"));
    EXPECT_THAT(user.column("zobraz", "Obrat MD"),
                ElementsAre("350,00", "1 270,00", "0,00", "5,00", "63,00"));
    EXPECT_EQ(user.text("soucet_MD"), "1 688,00");
    EXPECT_EQ(user.text("soucet_DAL"), "1 688,00");
    EXPECT_EQ(user.text("soucet_ZUSTATEK"), "0,00");
    user.click("Zavřít");

    user.click("Tisk");
    printedText("predvaha-bez-data.pdf");
    const QString printed = pdfText(shell.path() + "/predvaha-bez-data.pdf", true);
    const QStringList lines = printed.trimmed().split(u'\n', Qt::SkipEmptyParts);
    const qsizetype totals = lines.indexOf(QRegularExpression("^Celkem .*"));
    ASSERT_GE(totals, 0) << printed.toStdString();
    EXPECT_EQ(lines[totals].simplified(), "Celkem 0,00 0,00 1 688,00 1 688,00 0,00") << printed.toStdString();
    EXPECT_TRUE(lines.mid(totals + 1).join("").trimmed().startsWith("Strana")) << "the totals end the rows";
    // A long name of an account goes on in its own column, clear of the figures.
    EXPECT_TRUE(printed.contains(
        QRegularExpression("336 +Zúčtování sociálního a zdravotního +0,00 .*\n +pojištění\n")))
        << printed.toStdString();
    user.click("Skončit");
}

/// The result is the generator's own table, so the summary offers its columns, not those of the journal.
TEST_F(TrialBalance, TheSummaryOfMarchSumsTheAccountsOfEachGroup) {
    user.choose("Účetnictví", "Sestavy", "Obratová předvaha");
    user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type("1.3.2026,31.3.2026\t");
    user.clickCell("vyber", 1, "Dle").clickCell("vyber", 1, "Hodnota").type("3\t");
    user.click("Zobrazit").click("Souhrn");
    EXPECT_EQ(user.title(), "Souhrnné zobrazení");
    user.pick("tridvyber", "Účet").click("tridplus");
    user.pick("sumvyber", "Obrat MD").click("sumplus").pick("sumvyber", "Obrat Dal").click("sumplus");
    user.press("CTRL+A").type("rozlisuj", "2");
    user.click("Proveď");
    EXPECT_THAT(user.column("souhrn", "Účet"), ElementsAre("31", "32", "34"));
    EXPECT_THAT(user.column("souhrn", "Obrat MD"), ElementsAre("200,00", "0,00", "63,00"));
    EXPECT_THAT(user.column("souhrn", "Obrat Dal"), ElementsAre("50,00", "300,00", "0,00"));
    user.click("Zavřít").click("Zavřít").click("Skončit");
}

} // namespace
} // namespace tavelorn
