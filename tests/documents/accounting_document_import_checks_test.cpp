#include "accounting/module.h"
#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/journal_lines.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The words of a message that follow what it names (an account, a file), as the user reads them.
QString tailOf(const QString& group, int number) {
    return messageText(group, number).right(18).trimmed();
}

/// An accountant at the accounting documents of unit UD01, one of them stored with purpose code UCEL.
struct AccountingDocumentImportChecks : testing::Test {
    AccountingDocumentImportChecks() {
        books.on(Date(2026, 3, 2));
        document = store("Kč", 1);
    }

    DocumentNumber store(const QString& currency, int number) {
        const Unit journal = books.unit("UD");
        return openHeaders(journal).insert({{sypohb::mena, currency},
                                            {sypohb::kurzmn, currency == "Kč" ? 1_d : 25_d},
                                            {sypohb::phdat, Date(2026, 3, 2)},
                                            {sypohb::prkod, "UCEL"},
                                            {sypohb::cislodokl, number}},
                                           WriteContext(journal))[sypohb::doklad];
    }
    void post(const QString& account, bool debit, Decimal amount) {
        addJournalLine(books.unit("UD"), document, Date(2026, 3, 2), "Z", account, debit, amount);
    }
    QString file(const QString& text) {
        const QString path = session().gpathf + "postings.txt";
        writeText(path, text);
        return path;
    }
    User& importFrom(const QString& path) {
        user.start([this] { openDocument(document); });
        return user.click("Import").choose("Ze souboru").picksFile(path);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber document;
};

// Worked by hand: 150 posted on the debit side and 100 on the credit side leave 50 to post; the sums are
// only shown. The rate box belongs to a foreign currency alone.
TEST_F(AccountingDocumentImportChecks,
       TheWindowShowsThePurposeThePostedSumsAndTheRateOnlyForAForeignCurrency) {
    post("501", true, 150);
    post("311", false, 100);
    user.start([this] { openDocument(document); });
    for (const char* caption :
         {"Kód účelu", "Popis", "Datum plnění", "Zodpovídá", "Dokladová měna", "Zaúčtováno na Má dáti",
          "Zaúčtováno na Dal", "Zbývá zaúčtovat", "Datum vystavení"})
        user.sees(caption);
    EXPECT_EQ(user.text("mdcastka"), "150,00");
    EXPECT_EQ(user.text("dalcastka"), "100,00");
    EXPECT_THAT(user.text("nevyrov").toStdString(), testing::HasSubstr("50,00"));
    for (const char* sum : {"mdcastka", "dalcastka", "nevyrov"})
        EXPECT_TRUE(user.isReadOnly(sum) || !user.isEnabled(sum)) << sum;
    EXPECT_FALSE(user.isVisible("kurzmn"));
    EXPECT_TRUE(user.isVisible("Kontovat")) << "the document is only looked at";
    user.closeWindow();

    const DocumentNumber foreign = store("EUR", 2);
    user.start([foreign] { openDocument(foreign); });
    EXPECT_TRUE(user.isVisible("kurzmn"));
    user.sees("Kurz vůči účetní měně");
    user.closeWindow();
}

// The rate of a foreign currency takes eight places before the decimal comma and three after it.
TEST_F(AccountingDocumentImportChecks, TheRateTakesEightPlacesAndThreeDecimals) {
    const DocumentNumber foreign = store("EUR", 2);
    user.start([foreign] { openDocument(foreign); }).click("Opravit");
    user.type("kurzmn", "100000000").press("TAB").sees("Číslo se do pole nevejde");
    EXPECT_EQ(user.focus(), "kurzmn");
    user.type("kurzmn", "99999999,999").press("TAB");
    EXPECT_EQ(user.text("kurzmn").remove(' ').remove(QChar(0xa0)), "99999999,999");
}

// The description takes 200 characters; a document without its purpose code is not saved.
TEST_F(AccountingDocumentImportChecks,
       ANewDocumentNeedsItsPurposeCodeAndKeepsTwoHundredCharactersOfDescription) {
    user.start([] { openNewDocument("UD", "01"); });
    expectBoxesTakeTheirWidths(user, {{"popis", 200, QString(200, u'p')}});
    user.click("Uložit").sees(tailOf("ULOZENI", 13)).click("OK");
    EXPECT_EQ(openHeaders(books.unit("UD")).startingWith(Prefix{"UD01"}).count(), 1) << "nothing saved";
    user.type("prkod", "NOVY").click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("UD"));
    ASSERT_TRUE(headers.seek(Prefix{"UD01"}) && headers.next());
    EXPECT_EQ(headers[sypohb::prkod], "NOVY");
    EXPECT_EQ(headers[sypohb::popis], QString(200, u'p'));
}

// An account that takes manual postings on neither side refuses its line, and the whole import after it.
TEST_F(AccountingDocumentImportChecks, AnAccountClosedToManualPostingImportsNothing) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("221"));
    accounts.update({{uctype::rmd, false}, {uctype::rdal, false}}, WriteContext(books.unit("UD")));
    importFrom(file("hlavička\r\n100,00\t604\t221\t\r\n"))
        .sees(tailOf("IMPORT", 21))
        .click("OK")
        .sees(tailOf("IMPORT", 22))
        .click("OK");
    EXPECT_TRUE(books.postings(document).isEmpty());
}

// A file chosen while the document is edited, and removed before the save, cannot be read when the save
// comes to it: that is said, nothing is imported, and the document is saved as it was edited.
TEST_F(AccountingDocumentImportChecks, AFileRemovedBeforeTheSaveImportsNothing) {
    const QString path = file("hlavička\r\n75,00\t221\t604\t\r\n");
    user.start([this] { openDocument(document); }).click("Opravit");
    user.type("popis", "Upraveno").click("Import").choose("Ze souboru").picksFile(path);
    removeFile(path);
    user.click("Uložit").sees(tailOf("IMPORT", 6)).click("OK");
    EXPECT_TRUE(books.postings(document).isEmpty());
    EXPECT_EQ(books.header(document)[sypohb::popis], "Upraveno");
}

// Another user deleted the document while it was looked at: an import into it writes no line for a document
// that is not there, whatever it tells the user.
TEST_F(AccountingDocumentImportChecks, AnImportIntoADocumentDeletedMeanwhileWritesNothing) {
    const QString path = file("hlavička\r\n75,00\t221\t604\t\r\n");
    user.start([this] { openDocument(document); });
    Cursor headers = openHeaders(books.unit("UD"));
    ASSERT_TRUE(headers.seek(document));
    headers.remove(WriteContext(books.unit("UD")));
    user.click("Import").choose("Ze souboru").picksFile(path);
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_TRUE(books.postings(document).isEmpty());
}

// Chosen while a stored document is edited, the file waits for the save, and its lines then carry the
// document's number and date.
TEST_F(AccountingDocumentImportChecks, AFileChosenWhileAStoredDocumentIsEditedIsReadAtItsSave) {
    const QString path = file("hlavička\r\n75,00\t221\t604\t\r\n");
    user.start([this] { openDocument(document); }).click("Opravit");
    user.click("Import").choose("Ze souboru").picksFile(path);
    EXPECT_TRUE(books.postings(document).isEmpty());
    user.click("Uložit");
    QStringList lines = books.postings(document);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"Z Cr 604 75.00", "Z Dr 221 75.00"}));
    Cursor journal = books.unit("UD").open(uckohb::table, "doklad");
    for (const Record& line : journal.startingWith(document))
        EXPECT_EQ(line[uckohb::datum], Date(2026, 3, 2));
}

// The Import button forgets a file chosen before it: chosen for a new document and then given up in a second
// file dialog, nothing is read at the save.
TEST_F(AccountingDocumentImportChecks, AFileGivenUpBeforeTheSaveIsNotRead) {
    const QString path = file("hlavička\r\n40,00\t221\t604\t\r\n");
    user.start([] { openNewDocument("UD", "01"); });
    user.type("prkod", "NOVY").click("Import").choose("Ze souboru").picksFile(path);
    user.click("Import").choose("Ze souboru").cancelsFile();
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("UD"));
    ASSERT_TRUE(headers.seek(Prefix{"UD01"}) && headers.next());
    const DocumentNumber saved = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::prkod], "NOVY");
    EXPECT_TRUE(books.postings(saved).isEmpty());
}

// The posting button is there while the document is only looked at, and leaves while it is edited.
TEST_F(AccountingDocumentImportChecks, ThePostingButtonLeavesWhileTheDocumentIsEdited) {
    firm.set("KONTUJ", true, {.module = "UD"});
    user.start([this] { openDocument(document); });
    ASSERT_TRUE(user.isVisible("Kontovat"));
    EXPECT_TRUE(user.isEnabled("Kontovat"));
    user.click("Opravit");
    EXPECT_FALSE(user.isVisible("Kontovat"));
}

// Without the right to post, the button is still shown while the document is looked at, but cannot be used.
TEST_F(AccountingDocumentImportChecks, WithoutTheRightToPostThePostingButtonIsShownDisabled) {
    firm.set("KONTUJ", false, {.module = "UD"});
    user.start([this] { openDocument(document); });
    ASSERT_TRUE(user.isVisible("Kontovat"));
    EXPECT_FALSE(user.isEnabled("Kontovat"));
}

// A file dialog or a document chooser left without a choice ends the import without a word.
TEST_F(AccountingDocumentImportChecks, AChoiceLeftUnmadeImportsNothing) {
    user.start([this] { openDocument(document); });
    const QString title = user.title();
    user.click("Import").choose("Ze souboru").cancelsFile();
    EXPECT_EQ(user.title(), title);
    user.click("Import").choose("Z jiného dokladu");
    ASSERT_EQ(user.title(), "Výběr dokladu");
    user.closeWindow();
    EXPECT_EQ(user.title(), title);
    EXPECT_TRUE(books.postings(document).isEmpty());
}

} // namespace
} // namespace tavelorn
