// An invoice in euros written in its window and printed from it into a PDF file through the print manager,
// and its credit note printed as the document print prints it: what a customer abroad gets.

#include "accounting/documents/statement_pairing.h"
#include "codelists/launchers/printing.h"
#include "documents/posting/document_postings.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Whether the text has a line that matches, its words parted by any blanks.
bool hasLine(const QString& text, const QString& pattern) {
    return QRegularExpression("(^|\\n)\\s*" + QString(pattern).replace(" ", "\\s+") + "\\s*(\\n|$)")
        .match(text)
        .hasMatch();
}

/// The administrator of a firm with its particulars and its bank's account, selling A1 at 500 Kč without
/// VAT, euros at 25 Kč.
class PrintedFromTheWindow : public testing::Test {
protected:
    PrintedFromTheWindow() {
        shell.logIn();
        books.emplace(session().firm());
        giveTheFirmItsParticulars();
        giveTheBankUnitItsAccount();
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 200}});
        books->unit("FV")
            .open(skcsci::table)
            .insert({{price_list_fields::kod, "A1"},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 500}});
        books->addRate("EUR", Date(2026, 3, 1), 25_d);
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("FV", "01");
        units.update({{syjedn::kodp, "TUZ"}});
        session().gsklokace = "01";
    }

    QString file(const QString& name) const { return shell.path() + "/" + name; }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(PrintedFromTheWindow, AnInvoiceInEurosAndItsCreditNoteNameTheBankTheCrownsAndTheWords) {
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.type("mena", "EUR").press("TAB");
    user.click("Vlož");
    user.type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB");
    user.click("Ulož").click("Skončit");
    EXPECT_EQ(user.text("doklcena"), "24,00") << "20 EUR and 21 % VAT, 24.20, rounded down";
    user.press("ALT+U").sees("Doklad byl uložen. Chcete jej vytisknout?").click("OK");
    EXPECT_EQ(user.title(), "Správce tisku");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file("faktura.pdf"));

    const QString text = pdfText(file("faktura.pdf"), true);
    // The account of the unit's bank, which the new invoice took from it.
    EXPECT_TRUE(hasLine(text, "Datum vystavení \\S+ Bankovní účet 2801234567/2010")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Datum uskutečnění plnění \\S+ Banka Fio banka, a.s."));
    EXPECT_TRUE(hasLine(text, "Datum splatnosti \\S+ IBAN CZ65 2010 0000 0028 0123 4567"));
    EXPECT_TRUE(hasLine(text, "Forma úhrady Převodním příkazem SWIFT FIOBCZPPXXX"));
    EXPECT_TRUE(hasLine(text, "A1 1,00 ks 20,00 EUR 21 % 20,00 4,20 24,20"));
    // The rounding item of the unit, outside VAT, beside the totals with its sign.
    EXPECT_TRUE(hasLine(text, "Zaokrouhlení -0,20 EUR")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Sazba Základ DPH Celkem DPH v Kč Celkem bez DPH 20,00 EUR"));
    EXPECT_TRUE(hasLine(text, "Rekapitulace DPH v EUR"));
    EXPECT_TRUE(hasLine(text, "21 % 20,00 4,20 24,20 105,00 DPH celkem 4,20 EUR"));
    EXPECT_TRUE(hasLine(text, "Celkem k úhradě 24,00 EUR"));
    EXPECT_TRUE(hasLine(text, "DPH celkem 105,00 Kč"));
    EXPECT_TRUE(hasLine(text, "Kurz 1 EUR = 25 Kč"));
    EXPECT_TRUE(hasLine(text, "Slovy: dvacetčtyři EUR"));
    EXPECT_TRUE(hasLine(text, "Vystavil: Správce"));

    // Its credit note for the piece, with the invoice's bank, on the credit note's variant of the print.
    Cursor headers = openHeaders(books->unit("FV"));
    ASSERT_TRUE(headers.seekLast(Prefix{"FV01"}));
    const Record invoice = headers.record();
    const DocumentNumber credit = books->credit(invoice[sypohb::doklad], {{0, 1}});
    ASSERT_TRUE(headers.seek(credit));
    headers.update({{sypohb::bamodul, invoice[sypohb::bamodul]},
                    {sypohb::bano, invoice[sypohb::bano]},
                    {sypohb::cucet2, invoice[sypohb::cucet2]},
                    {sypohb::cucet3, invoice[sypohb::cucet3]},
                    {sypohb::popsest, invoice[sypohb::popsest]},
                    {sypohb::popis, "Vrácení zboží"}});
    user.start([&] { TISK_DOKLADU(books->unit("FV"), credit, "FVDOKL01", "UC", false); });
    user.doubleClickRow("format", 0).sees("Opravný daňový doklad");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file("dobropis.pdf"));
    const QString credited = pdfText(file("dobropis.pdf"), true);
    EXPECT_TRUE(hasLine(credited, "Opravovaná faktura \\d+ Bankovní účet 2801234567/2010"))
        << credited.toStdString();
    EXPECT_TRUE(hasLine(credited, "Datum uskutečnění plnění \\S+ IBAN CZ65 2010 0000 0028 0123 4567"));
    EXPECT_TRUE(hasLine(credited, "Důvod opravy: Vrácení zboží"));
    EXPECT_TRUE(hasLine(credited, "A1 -1,00 ks 20,00 EUR 21 % -20,00 -4,20 -24,20"));
    EXPECT_TRUE(hasLine(credited, "21 % -20,00 -4,20 -24,20 -105,00 DPH celkem -4,20 EUR"));
    EXPECT_TRUE(hasLine(credited, "Celkem k vrácení 24,20 EUR"));
    EXPECT_TRUE(hasLine(credited, "Kurz 1 EUR = 25 Kč"));
    EXPECT_TRUE(hasLine(credited, "Slovy: dvacetčtyři,dvacet EUR"));
}

// A customer pays with what his invoice shows: its number is its variable symbol, unique among the units
// of the firm, and a bank line that names it pays the invoice.
TEST_F(PrintedFromTheWindow, TheNumberPrintedIsTheVariableSymbolThatABankLinePaysTheInvoiceWith) {
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    user.type("kod", "A1").page("Cena").type("mnoz", "2").press("TAB");
    user.click("Ulož").click("Skončit");
    user.press("ALT+U").sees("Doklad byl uložen. Chcete jej vytisknout?").click("OK");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file("faktura.pdf"));

    const QString text = pdfText(file("faktura.pdf"), true);
    const QString number = QRegularExpression("daňový doklad\\s+č\\. (\\d+)").match(text).captured(1);
    ASSERT_FALSE(number.isEmpty()) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Variabilní symbol " + number + "( .*)?")) << text.toStdString();

    Cursor headers = openHeaders(books->unit("FV"));
    ASSERT_TRUE(headers.seekLast(Prefix{"FV01"}));
    const DocumentNumber sold = headers[sypohb::doklad];
    const Decimal amount = headers[sypohb::devcastka];
    const Unit bank = books->unit("BA");
    const Changes line{{sypohb::mena, "Kč"},      {sypohb::phdat, headers[sypohb::vystdat]},
                       {sypohb::vsymbol, number}, {sypohb::ucetno, "221"},
                       {sypohb::ucstr, true},     {sypohb::devcastka, amount},
                       {sypohb::castka, amount}};
    const DocumentNumber paying = openHeaders(bank).insert(line, WriteContext(bank))[sypohb::doklad];
    KontujHlav(bank, paying);
    EXPECT_TRUE(postStatementPayment(bank, paying));
    EXPECT_EQ(books->openRest(sold), 0_d) << number.toStdString();
}

} // namespace
} // namespace tavelorn
