/*
 * Imports postings into an accounting document, from a text file or from another document's lines,
 * and checks what reaches the journal. A stored document receives its lines as soon as the source
 * is chosen, while a new one keeps the choice until it is saved. The fixture stores one document,
 * numbered 1, which the import helper opens and which saveNew steps over to find a newly saved
 * one. Turned signs change the amounts but not the sides.
 */
#include "accounting/documents/posting_import.h"
#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Leading blanks are skipped and reading stops at the first character that does not fit. Only the
// comma is a decimal sign, so "1250.50" gives 1250, and a text with no number at its start gives
// zero.
TEST(PostingImportAmount, ReadsTheNumberAtTheStartOfAColumn) {
    for (const auto& [text, amount] : std::vector<std::pair<QString, Decimal>>{
             {"1250,50", 1250.5_d}, {"  -12,5x", -12.5_d}, {"1250.50", 1250_d}, {"abc", 0_d}, {"", 0_d}})
        EXPECT_EQ(leadingAmount(text), amount) << text.toStdString();
}

/// An accountant importing postings into a stored accounting document.
struct PostingImport : testing::Test {
    // The date and the partner matter beyond the header: the imported lines take both from it. The
    // number 1 leaves 2 free for the document copied from later.
    PostingImport() {
        books.on(Date(2026, 3, 2));
        const Unit journal = books.unit("UD");
        document = openHeaders(journal).insert({{sypohb::mena, "Kč"},
                                                {sypohb::phdat, Date(2026, 3, 2)},
                                                {sypohb::prkod, "UCEL"},
                                                {sypohb::cislodokl, 1}},
                                               WriteContext(journal))[sypohb::doklad];
    }

    QString file(const QString& text) {
        // The name is fixed, so a second call in the same test would replace the first file.
        const QString path = session().gpathf + "postings.txt";
        writeText(path, text);
        return path;
    }

    // Opens the stored document and answers the menu and the file choice. It returns the user, so
    // that a test can go on with the messages that the import raises.
    User& importFrom(const QString& path, const QString& choice = "Ze souboru") {
        user.start([this] { openDocument(document); });
        return user.click("Import").choose(choice).picksFile(path);
    }

    QStringList postings() { return sortedPostings(document); }

    QStringList sortedPostings(const DocumentNumber& posted) {
        // Sorted as text, credit lines come before debit lines, and then the accounts follow in
        // order.
        QStringList lines = books.postings(posted);
        lines.sort();
        return lines;
    }

    /// Saves the new document of the window, and gives the one saved after the fixture's own.
    DocumentNumber saveNew() {
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("UD"));
        // The seek stops at the first document of the unit, the fixture's, and the step after it
        // reaches the new one. This holds only while the test has stored no other document in that
        // unit.
        if (!headers.seek(Prefix{"UD01"}) || !headers.next())
            throw Error("The new accounting document was not saved.");
        return headers[sypohb::doklad];
    }

    // Must stay before the bookkeeper, whose constructor takes this firm's database.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber document;
};

TEST_F(PostingImport, EachLineOfTheFileGivesADebitAndACreditLine) {
    // The columns are split by tabs: amount, debit account, credit account and centre. The first
    // line is a header and is skipped whatever it says. By hand, "1250,50 311 604 10" becomes a
    // debit of 1 250.50 on 311 and a credit of the same on 604.
    importFrom(file("částka\tMD\tDal\tstředisko\r\n1250,50\t311\t604\t10\t\r\n99\t221\t311\t\r\n"));
    EXPECT_EQ(postings(),
              (QStringList{"Z Cr 311 99.00", "Z Cr 604 1250.50", "Z Dr 221 99.00", "Z Dr 311 1250.50"}));
    Cursor lines = books.unit("UD").open(uckohb::table, "doklad");
    ASSERT_TRUE(lines.seek(document, "Z", "604"));
    const Record first = lines.record();
    // The centre comes from the file, the date and the partner from the document's header.
    EXPECT_EQ(first[uckohb::stredisko], "10");
    EXPECT_EQ(first[uckohb::datum], Date(2026, 3, 2));
    EXPECT_EQ(first[uckohb::prkod], "UCEL");
}

TEST_F(PostingImport, TheSignsMayBeTurned) {
    // Both amounts become −100, so the document still balances with 221 on debit and 604 on
    // credit.
    importFrom(file("hlavička\r\n100,00\t221\t604\t\r\n"), "Ze souboru s opačnými znaménky");
    EXPECT_EQ(postings(), (QStringList{"Z Cr 604 -100.00", "Z Dr 221 -100.00"}));
}

TEST_F(PostingImport, OneBadAccountImportsNothing) {
    // The import is all or nothing: 221 is a good account, yet its side is not posted either. The
    // blank line at the end is read as a line too, and its two empty accounts bring the two
    // further refusals after 999. Each message has to be confirmed before the last one reports
    // that nothing was imported.
    importFrom(file("hlavička\r\n100,00\t221\t999\t\r\n\r\n"))
        .sees("Účet 999 není")
        .click("OK")
        .sees("není v účtovém rozvrhu")
        .click("OK")
        .sees("není v účtovém rozvrhu")
        .click("OK")
        .sees("nebyl proveden")
        .click("OK");
    EXPECT_TRUE(postings().isEmpty());
}

TEST_F(PostingImport, AFileWithItsHeaderOnlyImportsNothing) {
    // With the header skipped no line is left, and no message has to be confirmed.
    importFrom(file("hlavička\r\n"));
    EXPECT_TRUE(postings().isEmpty());
}

// Worked by hand: accounting document 2 pays the invoice on 311, bound to the invoices' unit, against 501,
// which keeps no open items though its line names the invoice too. Copied into the document, 311 keeps its
// open item and 501 loses it; with the signs turned the amounts are −100.
TEST_F(PostingImport, ACopiedDocumentsLinesKeepOpenItemsOnlyWhereTheirAccountsKeepThem) {
    books.addWork("W");
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}});
    const Unit journal = books.unit("UD");
    const DocumentNumber source = openHeaders(journal).insert({{sypohb::mena, "Kč"},
                                                               {sypohb::phdat, Date(2026, 3, 2)},
                                                               {sypohb::prkod, "UCEL"},
                                                               {sypohb::cislodokl, 2}},
                                                              WriteContext(journal))[sypohb::doklad];
    // Written straight into the journal, so that the line on 501 can name the invoice as well.
    // Dropping that open item is then the work of the copy, not of the source.
    for (const auto& [account, debit] : {std::pair{"501", true}, {"311", false}})
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, source},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, debit},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::dmena, "Kč"},
                     {uckohb::castka, 100_d},
                     {uckohb::dcastka, 100_d},
                     {uckohb::saldo, sale},
                     {uckohb::smena, "Kč"},
                     {uckohb::scastka, 100_d}},
                    WriteContext(journal));
    user.start([this] { openDocument(document); });
    user.click("Import").choose("Z jiného dokladu");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    EXPECT_EQ(user.text("modul"), "UD");
    EXPECT_FALSE(user.isEnabled("modul")) << "the unit's own documents";
    EXPECT_EQ(user.text("prkod"), "UCEL");
    // The module is fixed and the partner is already filled in from the open document, so the
    // number alone picks the source.
    user.type("cislodokl", "2").click("Vyber");
    EXPECT_EQ(postings(), (QStringList{"Z Cr 311 100.00 {" + sale.text() + "}", "Z Dr 501 100.00"}));

    user.click("Import").choose("Z jiného dokladu s opačnými znaménky");
    user.type("cislodokl", "2").click("Vyber");
    // The second import adds to the first, so all four lines are there and each account sums to
    // zero. As text, the minus sorts before the digit 1.
    EXPECT_EQ(postings(),
              (QStringList{"Z Cr 311 -100.00 {" + sale.text() + "}", "Z Cr 311 100.00 {" + sale.text() + "}",
                           "Z Dr 501 -100.00", "Z Dr 501 100.00"}));
}

TEST_F(PostingImport, AFileChosenForANewDocumentIsReadWhenItIsSaved) {
    const QString path = file("hlavička\r\n40,00\t221\t604\t\r\n");
    user.start([] { openNewDocument("UD", "01"); });
    user.type("prkod", "NOVY").click("Import").choose("Ze souboru").picksFile(path);
    // Choosing the file posts nothing yet, and the fixture's document, the only one stored so far,
    // stays empty.
    EXPECT_TRUE(books.postings(document).isEmpty());
    const DocumentNumber saved = saveNew();
    const QStringList lines = sortedPostings(saved);
    EXPECT_EQ(lines, (QStringList{"Z Cr 604 40.00", "Z Dr 221 40.00"}));
    // The save also brings the header's debit total up to the imported 40.
    EXPECT_EQ(books.header(saved)[sypohb::mdcastka], 40_d);
}

// Asked for with the signs turned while a new document is edited, the import keeps them at the save; so does
// the copy of another document's lines, which the save reads as well.
TEST_F(PostingImport, AnImportWithTurnedSignsChosenWhileEditingKeepsThemAtTheSave) {
    const QString path = file("hlavička\r\n40,00\t221\t604\t\r\n");
    user.start([] { openNewDocument("UD", "01"); });
    // The window has to hold the turned signs together with the path, because the lines are
    // written only by the save: 40 in the file becomes −40 on both sides.
    user.type("prkod", "NOVY").click("Import").choose("Ze souboru s opačnými znaménky").picksFile(path);
    const DocumentNumber saved = saveNew();
    const QStringList lines = sortedPostings(saved);
    EXPECT_EQ(lines, (QStringList{"Z Cr 604 -40.00", "Z Dr 221 -40.00"}));
}

} // namespace
} // namespace tavelorn
