/*
 * Runs accounting reports from the menu of a test shell and compares the grid on screen and the
 * text of the printed PDF with amounts worked out by hand. A test first posts journal lines or
 * writes documents through the Bookkeeper, then opens a report, may read the columns of "zobraz",
 * and prints. A shown grid is closed with Zavřít before printing, and the report with Skončit
 * before another is opened from the menu. The working date, the last day of 2026, fixes the year
 * for a report opened without a criterion. The last test passes by the menu and writes one
 * document's PDF directly.
 */
#include "support/pdf_text.h"

#include "handles/uckohb.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/pdf.h"
#include "reports/ledger_lines.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

// The reports of the journal summed by month and year, the profit and loss statement of what was paid and
// the VAT lines by their VAT date, run from the menu with figures worked out by hand.

namespace tavelorn {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;

class StatementReports : public testing::Test, protected LedgerLines {
protected:
    StatementReports() {
        shell.logIn();
        session().gdatum = Date(2026, 12, 31);
    }

    /// Opens the report from its menu row, with the first criterion given when there is one.
    User& open(const QString& report, const QString& first = {}) {
        user.choose("Účetnictví", "Sestavy", report);
        // The criterion goes into the first row of "vyber". A period is two dates joined by a
        // comma, as in "1.1.2026,31.3.2026", and the tab at the end leaves the cell.
        if (!first.isEmpty())
            user.clickCell("vyber", 0, "Dle").clickCell("vyber", 0, "Hodnota").type(first + "\t");
        return user;
    }

    /// Prints the report (its variant, when named) into a PDF file and gives its text.
    QString print(const QString& name, const QString& variant = {}) {
        // This first Tisk only opens the print manager. The second one, clicked after the output
        // to a file and the type PDF are chosen, does the printing.
        user.click("Tisk");
        EXPECT_EQ(user.title(), "Správce tisku");
        if (!variant.isEmpty())
            user.pick("format", variant).press("ENTER");
        const QString file = shell.path() + "/" + name;
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        return pdfText(file, true);
    }

    /// Account 501 over four months, and last year's line before them.
    static void postMaterial() {
        post(Date(2025, 11, 5), {{"501", true, 100}, {"211", false, 100}});
        post(Date(2026, 1, 20), {{"501", true, 10}, {"211", false, 10}});
        post(Date(2026, 2, 10), {{"501", true, 20}, {"211", false, 20}});
        // The sides are turned round here, so that March has both a debit of 40 and a credit of 30
        // on 501 and a report that nets them would show.
        post(Date(2026, 3, 10), {{"211", true, 30}, {"501", false, 30}});
        post(Date(2026, 3, 20), {{"501", true, 40}, {"211", false, 40}});
        // Lies after a period ending on 31 March, so its 1 000 must be missing there, yet it
        // belongs to the year's reports.
        post(Date(2026, 4, 2), {{"501", true, 1000}, {"211", false, 1000}});
    }

    TestShell shell;
    // Bound to a member of shell, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    User& user = shell.user;
};

// The period is cut in three: what precedes 1 January is the opening, January and February are the
// previous months, and March, the last month of the period, stands alone with its two sides.
TEST_F(StatementReports, TheMonthTurnoverParts) {
    postMaterial();
    open("Obraty za měsíc", "1.1.2026,31.3.2026").click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Účet"), ElementsAre("211", "501"));
    EXPECT_THAT(user.column("zobraz", "Název"), ElementsAre("Pokladna", "Spotřeba materiálu"));
    EXPECT_THAT(user.column("zobraz", "Počátek MD"), ElementsAre("0,00", "100,00"));
    EXPECT_THAT(user.column("zobraz", "Předchozí měsíce MD"), ElementsAre("0,00", "30,00"));
    EXPECT_THAT(user.column("zobraz", "Měsíc MD"), ElementsAre("30,00", "40,00"));
    EXPECT_THAT(user.column("zobraz", "Měsíc Dal"), ElementsAre("40,00", "30,00"));
    // Account 211 mirrors 501: −100 − 30 + 30 − 40 = −140. April's 1 000 is in neither balance.
    EXPECT_THAT(user.column("zobraz", "Konečný zůstatek"), ElementsAre("-140,00", "140,00"))
        << "100 before the year, 30 in January and February, 40 - 30 in March";
    user.click("Zavřít");

    const std::string text = print("mesic.pdf").toStdString();
    EXPECT_THAT(text,
                ContainsRegex("Předchozí měsíce 01.01.2026 – 28.02.2026, měsíc 01.03.2026 – 31.03.2026"));
    EXPECT_THAT(text, ContainsRegex("501 +Spotřeba materiálu +100,00 +30,00 +0,00 +40,00 +30,00 +140,00"));
    // The printed opening is a balance, so 100 of 501 and −100 of 211 cancel out. The turnovers
    // are added side by side instead: 40 + 30 = 70 in March on the debit and on the credit.
    EXPECT_THAT(text, ContainsRegex("Celkem +0,00 +30,00 +30,00 +70,00 +70,00 +0,00"));
    user.click("Skončit");
}

// No criterion is given, so the year comes from the working date. The turnover report keeps each
// month's debit and credit apart, while the balances run on from the opening: 100, 110, 130, 140
// and, from April, 1 140.
TEST_F(StatementReports, TheYearInMonthsTakesTheWorkingYearAndItsBalancesIncludeTheOpening) {
    postMaterial();
    open("Obraty po měsících").click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Počátek MD"), ElementsAre("0,00", "100,00"));
    EXPECT_THAT(user.column("zobraz", "Březen MD"), ElementsAre("30,00", "40,00"));
    EXPECT_THAT(user.column("zobraz", "Březen Dal"), ElementsAre("40,00", "30,00"));
    EXPECT_THAT(user.column("zobraz", "Duben MD"), ElementsAre("0,00", "1 000,00"));
    user.click("Zavřít");
    const std::string turnover = print("obraty.pdf").toStdString();
    EXPECT_THAT(turnover,
                ContainsRegex("501 +Spotřeba materiálu +MD +100,00 +10,00 +20,00 +40,00 +1 000,00"));
    EXPECT_THAT(turnover, ContainsRegex("Dal +0,00 +0,00 +0,00 +30,00 +0,00"));
    user.click("Skončit");

    open("Stavy po měsících").click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Počátek roku"), ElementsAre("-100,00", "100,00"));
    EXPECT_THAT(user.column("zobraz", "Konec února"), ElementsAre("-130,00", "130,00"));
    EXPECT_THAT(user.column("zobraz", "Konec března"), ElementsAre("-140,00", "140,00"));
    // Nothing is posted after April, so its balance is carried unchanged to the end of the year.
    EXPECT_THAT(user.column("zobraz", "Konec prosince"), ElementsAre("-1 140,00", "1 140,00"));
    user.click("Zavřít");
    const std::string balances = print("stavy.pdf").toStdString();
    EXPECT_THAT(balances, ContainsRegex("501 +Spotřeba materiálu +100,00 +110,00 +130,00 +140,00 +1 140,00"));
    user.click("Skončit");
}

TEST_F(StatementReports, TheProfitAndLossOfWhatWasPaidCountsAnInvoiceAsFarAsItIsPaid) {
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.on(Date(2026, 2, 1));
    const DocumentNumber paid = books.write("FV", {{"A1", 1, 100000}});
    books.write("FV", {{"A1", 1, 200000}}); // never paid
    books.on(Date(2026, 3, 10));
    books.pay(paid, {.amount = 72600, .module = "PO"});

    open("Výkaz zisku a ztráty podle úhrad", "1.1.2026,31.12.2026");
    const std::string text = print("vzz_uhrady.pdf").toStdString();
    EXPECT_THAT(text, ContainsRegex("Výkaz zisku a ztráty podle úhrad"));
    // The formula gives 51 600, printed as 52 in thousands. Counting the payment simply as 60 % of
    // the invoice would give 60 000 and print 60.
    EXPECT_THAT(text, ContainsRegex("Tržby za prodej zboží +52 +0\n"))
        << "100 000 × (72 600 − 21 000) / (121 000 − 21 000), the VAT paid first; the unpaid invoice adds "
           "nothing";
    user.click("Skončit");

    // The ordinary statement counts both invoices in full, paid or not: 100 000 + 200 000.
    open("Výkaz zisku a ztráty", "1.1.2026,31.12.2026");
    EXPECT_THAT(print("vzz.pdf").toStdString(), ContainsRegex("Tržby za prodej zboží +300 +0\n"));
    user.click("Skončit");
}

/// A VAT line with its VAT date, or none when it is to be stamped.
void postVat(Date posted, Date vatDate, int tax, bool debit) {
    // The partner's side carries base and tax together, on the side opposite to the tax: for a tax
    // of 21 the base is 105 and 126 goes to the credit of 321. The VAT line below joins this
    // document under its number.
    const DocumentNumber document = LedgerLines::post(posted, {{debit ? "321" : "311", !debit, tax * 6}});
    Cursor lines = LedgerLines::journal().open(uckohb::table);
    lines.insert({{uckohb::doklad, document},
                  {uckohb::pricina, "Z"},
                  {uckohb::ucetno, "343"},
                  {uckohb::ucstr, debit},
                  {uckohb::datum, posted},
                  {uckohb::odkazd, vatDate},
                  {uckohb::castka, tax},
                  {uckohb::odkazc, debit ? "P21" : "T21"},
                  {uckohb::odkazn, tax * 5}},
                 WriteContext(LedgerLines::journal()));
}

// Each line has its posting date and VAT date arranged so that choosing by the wrong one changes
// the result. February takes the line posted in March and the unstamped one, and leaves out the 84
// posted in February. The rows follow the VAT date, so 15 February precedes 27 February.
TEST_F(StatementReports, TheVatLinesAreTakenByTheirVatDateAndTheOldOnesGetItFirst) {
    postVat(Date(2026, 3, 2), Date(2026, 2, 27), 21, true); // received in March, dated February
    postVat(Date(2026, 2, 15), Date(), 42, false);          // without a VAT date: its posting date
    postVat(Date(2026, 2, 10), Date(2026, 3, 3), 84, true); // posted in February, a March VAT date
    open("Zápisy DPH podle data DPH", "1.2.2026,28.2.2026").click("Zobrazit");
    EXPECT_THAT(user.column("zobraz", "Datum DPH"), ElementsAre("15.02.2026", "27.02.2026"));
    EXPECT_THAT(user.column("zobraz", "Základ"), ElementsAre("210,00", "105,00"));
    EXPECT_THAT(user.column("zobraz", "Daň MD"), ElementsAre("0,00", "21,00"));
    EXPECT_THAT(user.column("zobraz", "Daň Dal"), ElementsAre("42,00", "0,00"));
    user.click("Zavřít");

    std::string text = print("dph_data.pdf").toStdString();
    EXPECT_THAT(text, ContainsRegex("27.02.2026 +UD[0-9]+ +343 +P21 +105,00 +21,00"));
    EXPECT_THAT(text, ContainsRegex("Celkem +315,00 +21,00 +42,00"));
    user.click("Skončit");

    open("Zápisy DPH podle data DPH", "1.2.2026,28.2.2026");
    text = print("dph_souhrn.pdf", "Souhrn DPH podle účtů a kódů").toStdString();
    // The summary gives tax and base for the debit, then the same pair for the credit, so P21
    // fills the first two amounts and T21 the last two.
    EXPECT_THAT(text, ContainsRegex("343 +Daň z přidané hodnoty +P21 +21,00 +105,00 +0,00 +0,00"));
    EXPECT_THAT(text, ContainsRegex("343 +Daň z přidané hodnoty +T21 +0,00 +0,00 +42,00 +210,00"));
    // Looked up before Skončit, which shows that the print itself has cleared the area, not the
    // closing of the report.
    EXPECT_EQ(workAreas::find("DocUcDPH"), nullptr) << "the print removes what it built";
    user.click("Skončit");
}

TEST_F(StatementReports, TheDescriptionOfTheStatementsPrintsWhatFeedsEachRow) {
    open("Popis účetních výkazů", "VZZ");
    const std::string text = print("popis.pdf").toStdString();
    EXPECT_THAT(text, ContainsRegex("VZZ +Výkaz zisku a ztráty"));
    EXPECT_THAT(text, ContainsRegex("\n +2 +-604\n"));
    // The escaped plus signs are those printed before the row numbers; the plain ones only repeat
    // the space between columns.
    EXPECT_THAT(text, ContainsRegex("\n +49 +\\+ř.30 \\+ř.48\n"));
    user.click("Skončit");
}

TEST_F(StatementReports, AReceivedInvoicePrintsItsPostingUnderItsSignatures) {
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.on(Date(2026, 3, 2));
    // Five pieces at 1 600 make a base of 8 000 and a VAT of 1 680. With the 8 000 taken into
    // stock, each side of the posting adds up to 8 000 + 1 680 + 8 000 = 17 680.
    const DocumentNumber received = books.write("FP", {{"A1", 5, 1600}});
    const QString path = shell.path() + "/fp.pdf";
    report::writePdf(
        printDocument(books.unitOf(received), received, asFolder(session().gpathw) + "FPDOKL01.FRX"), path);
    const QString text = pdfText(path, true);
    const std::string lines = text.toStdString();
    EXPECT_THAT(lines,
                ContainsRegex("Zaúčtování\n *Doklad +Datum +Č.účtu +Pár.symbol +Stř. +Projekt +MD +DAL\n"));
    EXPECT_THAT(lines,
                ContainsRegex(received.text().trimmed().toStdString() + " +02.03.2026 +343 .* +1 680,00\n"));
    EXPECT_THAT(lines, ContainsRegex("\n +17 680,00 +17 680,00\n"))
        << "8 000 and its VAT of 1 680 against the supplier, and the goods taken into stock";
}

} // namespace
} // namespace tavelorn
