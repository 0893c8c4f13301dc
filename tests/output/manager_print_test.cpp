/*
 * Drives the print manager as its user does, from a stored document to the PDF, TIFF, HTML, XML,
 * RTF or mail it ends in, and then reads the result back. ManagerPrint keeps a firm with two
 * items; its tests write a document, call print() and act in the window that opens. ManagerMailing
 * adds a signing program and a routine that notes mails instead of sending them, ManagerFormulas a
 * routine that notes when a variant's formulas run. Catalogue rows, layouts, settings and lent
 * variables must be in place before print(), because opening the manager already renders the
 * preview.
 */
#include "support/pdf_text.h"

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/access/secrets.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/syrepo.h"
#include "mailed_files.h"
#include "output/manager/catalogue.h"
#include "output/manager/output_files.h"
#include "output/manager/own_settings.h"
#include "output/manager/print_job.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "output/older/older_print_manager.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/report/designer/layout_designer.h"
#include "platform/report/module.h"
#include "platform/report/tiff.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "platform/values/structure.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Qt is started once in a process: with windows, for the user, though the tests before only painted.
class ManagerPrintWindows : public testing::Environment {
    void SetUp() override { const Desktop desktop; }
};
// Initialised before main runs, so the environment is registered before the first test. GoogleTest
// takes ownership and calls its SetUp ahead of the tests; the pointer is kept just to have the
// initialiser run.
const testing::Environment* const windowsFirst = testing::AddGlobalTestEnvironment(new ManagerPrintWindows);

/// A firm with an issued invoice to print, and the user before the print manager.
class ManagerPrint : public testing::Test {
protected:
    // A fixed day keeps the documents from following the calendar. A1 and KAVA are the items that
    // invoice() puts on its lines, so both must exist before it is called.
    ManagerPrint() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("KAVA");
    }

    // Odd lines take A1, even ones KAVA, and the second value grows with the line. The count
    // decides the length of the print: one line gives one page, 40 lines give the three pages that
    // the preview tests count on.
    DocumentNumber invoice(int lines = 1) {
        std::vector<Line> items;
        for (int line = 1; line <= lines; ++line)
            items.push_back({line % 2 ? "A1" : "KAVA", line, 100});
        return books.write("FV", items, {.fields = {{Field<QString>("nazev"), "Kavárna U Koně, s.r.o."}}});
    }

    /// Opens the manager on the invoice, as the invoice window's print does.
    User& print(const DocumentNumber& document, bool asPdf = false) {
        // The number is captured by value because callers pass temporaries, as in
        // print(invoice()), and the started print may still need it after this method has
        // returned. With asPdf the manager shows no window.
        return user.start([this, document, asPdf] {
            TISK_DOKLADU(books.unitOf(document), document, "FVDOKL01", "UC", asPdf);
        });
    }

    QString file(const QString& name) const { return firm.path() + "/" + name; }

    // Adds a catalogue row, not a layout: to print under the new code a test also needs
    // copyLayout(). The changes in more are set last, so they can add fields such as nextrepo or
    // pristup and also override the values above.
    static void addVariant(const QString& report, const QString& modif, const Changes& more = {}) {
        Record row = openTable(syrepo::table).newRecord();
        row.set({{syrepo::report, report},
                 {syrepo::modif, modif},
                 {syrepo::popis, "Varianta " + modif},
                 {syrepo::typ, "R"}});
        row.set(more);
        openTable(syrepo::table).insert(row);
    }

    static void copyLayout(const QString& code) {
        const QString folder = asFolder(session().gpathw);
        copyFile(folder + "FVDOKL01.FRX", folder + code + ".FRX");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ManagerPrint, AnOrdersPrintOfItsItemsRepeatsTheHeaderForEachItemAndClosesThemAfter) {
    // Print type "PZ": the order's request items are related around the manager, one detail line each.
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}, {"KAVA", 3, 50}});
    addVariant("OPTEST01", "OPTEST01");
    // The single detail band is printed for each row of tiskpzhb, so the order's two lines give
    // "Radek A1" and "Radek KAVA".
    writeText(asFolder(session().gpathw) + "OPTEST01.FRX",
              "band objcode=detail height=2000\n"
              "field expr=\"'Radek ' + ALLTRIM(tiskpzhb.kod)\" vpos=0 width=30000 height=1500\n");
    user.start([&] { TISK_DOKLADU(books.unitOf(order), order, "OPTEST01", "PZ", false); });
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file("objednavka.pdf"));
    const QString text = pdfText(file("objednavka.pdf"));
    EXPECT_TRUE(text.contains("Radek A1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Radek KAVA")) << text.toStdString();
    EXPECT_EQ(workAreas::find("tiskpzhb"), nullptr) << "the items go with the print";
}

TEST_F(ManagerPrint, AnInvoiceGoesIntoAPdfFileOnAWorkstationWithoutAPrinter) {
    const DocumentNumber sold = invoice();
    print(sold);
    EXPECT_EQ(user.title(), "Správce tisku");
    user.sees("Strana 1 z 1");
    EXPECT_FALSE(user.isEnabled("sbtyp"));
    makeFolder("VYSTUP");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file("VYSTUP/faktura.pdf"));

    const QString text = pdfText(file("VYSTUP/faktura.pdf"));
    EXPECT_TRUE(text.contains("Faktura – daňový doklad"));
    EXPECT_TRUE(text.contains("Kavárna U Koně, s.r.o.")) << text.toStdString();
    Cursor headers = openHeaders(books.unitOf(sold));
    ASSERT_TRUE(headers.seek(sold));
    // mid(2) drops the two letters of the document's kind: FV0120260001 is printed as "č.
    // 0120260001".
    EXPECT_TRUE(text.contains("č. " + sold.text().mid(2))) << text.toStdString();
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
    Cursor users = openTable(sylusk::table, "jmeno");
    users.seek(session().gaktjmeno, session().gfino);
    // The manager remembers the folder of the last file in the user's own row, relative to the
    // firm's folder and with a closing backslash: VYSTUP/faktura.pdf leaves VYSTUP\.
    EXPECT_EQ(users[sylusk::pathexp], "VYSTUP\\");

    // The printer of such a workstation is the file.
    print(sold).check("vychozi").click("Tisk").picksFile(file("tisk.pdf"));
    EXPECT_TRUE(pdfText(file("tisk.pdf")).contains("Kavárna U Koně, s.r.o."));

    // A file not chosen is nothing printed: the manager stays for another try.
    for (const bool toPrinter : {false, true}) {
        if (toPrinter)
            print(sold).check("vychozi");
        else
            print(sold).click("soubor").pick("sbtyp", "PDF");
        user.click("Tisk").cancelsFile();
        EXPECT_EQ(user.title(), "Správce tisku");
        const QString again = file(toPrinter ? "tiskarna.pdf" : "soubor.pdf");
        user.click("Tisk").picksFile(again);
        EXPECT_TRUE(QFile::exists(again));
        EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
    }
}

TEST_F(ManagerPrint, ThePreviewPagesThroughAllPagesOfTheInvoice) {
    print(invoice(40));
    const auto manager = Window::named<tisk8>("tisk8");
    user.sees("Strana 1 z 3");
    EXPECT_FALSE(user.isEnabled("Předchozí strana"));
    user.click("Další strana").sees("Strana 2 z 3").click("Další strana").sees("Strana 3 z 3");
    EXPECT_FALSE(user.isEnabled("Další strana"));
    user.click("Předchozí strana").sees("Strana 2 z 3");

    // Two pages of the three as a TIFF file: the preview's own pages, without printing again.
    user.click("soubor").pick("sbtyp", "TIF").click("od").type("odstr", "2").type("dostr", "3");
    user.click("Tisk").picksFile(file("faktura.tif"));
    EXPECT_EQ(report::tiffPageCount(file("faktura.tif")), 2);

    // All three added after them.
    print(invoice(40)).click("soubor").pick("sbtyp", "+TIF").click("Tisk").picksFile(file("faktura.tif"));
    EXPECT_EQ(report::tiffPageCount(file("faktura.tif")), 5);
}

// The range of pages belongs to a file: with the printer it is not there at all, and it comes back usable
// however often the output is switched. Its last page is never below its first.
TEST_F(ManagerPrint, ThePageRangeIsThereForAFileAlone) {
    print(invoice(40)).sees("Strana 1 z 3");
    // Names the visible controls of the range and marks a disabled one, so a single comparison
    // checks both. An empty string means that the range is hidden.
    const auto rangeShown = [&] {
        QStringList shown;
        for (const QString control : {"strany", "odstr", "dostr"}) {
            if (user.isVisible(control))
                shown << control + (user.isEnabled(control) ? "" : " (neaktivní)");
        }
        return shown.join(u' ');
    };
    EXPECT_EQ(rangeShown(), QString());
    user.click("soubor");
    EXPECT_EQ(rangeShown(), "strany odstr dostr");
    user.click("tiskárna");
    EXPECT_EQ(rangeShown(), QString());
    user.click("soubor");
    EXPECT_EQ(rangeShown(), "strany odstr dostr");

    // TAB leaves the field, and with that the typed number is taken over. Typing a first page also
    // turns the choice in strany to "od" by itself.
    user.pick("sbtyp", "TIF").type("odstr", "2").press("TAB");
    EXPECT_EQ(user.text("strany"), "od");
    // One is below the first page 2, so it is refused, and the notice gives the limits that hold
    // now, 2 to 999.
    user.type("dostr", "1").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 2 do 999.");
    // The first and last page may be equal: from 2 to 2 is one page.
    user.type("dostr", "2").click("Tisk").picksFile(file("druha.tif"));
    EXPECT_EQ(report::tiffPageCount(file("druha.tif")), 1);
}

TEST_F(ManagerPrint, TheZoomedPreviewShowsThePagesWidthWithinTheScreen) {
    print(invoice());
    user.click("lupa");
    ASSERT_TRUE(user.title().startsWith("Náhled tisku"));
    EXPECT_EQ(user.pixelsCutSideways("stranka"), 0) << "the page is not cut at its sides";
    // The tests' screen is 800 pixels wide, too narrow for an A4 page at its real size and the desk around
    // it.
    user.sees("75 %");
    user.press("ALT+Z");
}

// In the zoomed preview the first and previous pages are offered unless the page shown is the first, the next
// and last ones unless it is the last.
TEST_F(ManagerPrint, TheZoomedPreviewsPageButtonsFollowThePageShown) {
    print(invoice(40)).sees("Strana 1 z 3");
    user.click("lupa");
    ASSERT_TRUE(user.title().startsWith("Náhled tisku"));
    const auto enabled = [&] {
        QStringList offered;
        for (const QString button : {"První", "Předchozí", "Další", "Poslední"})
            if (user.isEnabled(button))
                offered << button;
        return offered;
    };
    EXPECT_EQ(enabled(), QStringList({"Další", "Poslední"}));
    // The steps go from the first page to the last, to the middle one and back to the first; on
    // the middle page all four buttons are enabled.
    user.click("Poslední").sees("Strana 3 z 3");
    EXPECT_EQ(enabled(), QStringList({"První", "Předchozí"}));
    user.click("Předchozí").sees("Strana 2 z 3");
    EXPECT_EQ(enabled(), QStringList({"První", "Předchozí", "Další", "Poslední"}));
    user.click("První").sees("Strana 1 z 3");
    EXPECT_EQ(enabled(), QStringList({"Další", "Poslední"}));
    user.press("ALT+Z");
}

TEST_F(ManagerPrint, TheZoomedPreviewClosesWithAltZ) {
    print(invoice());
    user.click("lupa");
    ASSERT_TRUE(user.title().startsWith("Náhled tisku"));
    // This brings the zoom to 100 %, so the next key is tried in a preview whose scale has already
    // been changed.
    user.press("ALT+V");
    user.sees("100 %").press("ALT+Z");
    EXPECT_FALSE(user.title().startsWith("Náhled tisku")) << "Zavřít, not a larger zoom";
}

TEST_F(ManagerPrint, AStraightPdfIsWrittenWhereTheCallerSaysWithoutAWindow) {
    const DocumentNumber sold = invoice();
    // The path must be lent before print() is called, because a straight PDF is written at once
    // and asks nobody.
    const Scope lent{{"_PDF_JMENO_SOUBORU", file("rovnou.pdf")}};
    print(sold, true);
    EXPECT_TRUE(pdfText(file("rovnou.pdf")).contains("Kavárna U Koně, s.r.o."));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
}

TEST_F(ManagerPrint, AFileIsProposedUnderTheNameOfThePrintedDocument) {
    const Scope lent{{"_tisteny_doklad", "FV0120260002"}};
    ScriptedPrompter asked;
    // The expected question goes in before the call that asks it, with the proposed name first and
    // the user's answer second. std::nullopt is a cancelled dialog, for which askOutputFile
    // answers nothing.
    asked.expectInput("FV0120260002.pdf", std::nullopt);
    EXPECT_FALSE(askOutputFile("pdf"));
    asked.verify();
}

// What the user saves belongs among his documents, never among the installation's database files, and a
// cash sale does not take the file of the invoice that has its number.
TEST_F(ManagerPrint, AFileIsProposedInTheUsersDocumentsUnderANameOfItsDocumentAlone) {
    const QString documents = asFolder(documentsFolder());
    ASSERT_FALSE(documents.startsWith(asFolder(startFolder())));
    const DocumentNumber sold = invoice();
    const DocumentNumber receipt = books.write("PP", {{"A1", 1, 100}});
    // Both documents carry the same number, so the kind in front, FV or PP, is what keeps their
    // files apart.
    ASSERT_EQ(books.header(sold)[sypohb::cislodokl], books.header(receipt)[sypohb::cislodokl]);

    ScriptedPrompter asked;
    for (const DocumentNumber& document : {sold, receipt}) {
        const Scope lent{{"_tisteny_doklad", printedName(books.header(document))}};
        asked.expectInput("| " + documents + document.text() + ".pdf", std::nullopt);
        EXPECT_FALSE(askOutputFile("pdf"));
    }
    asked.expectInput("| " + documents, std::nullopt);
    EXPECT_FALSE(askExistingFile("pdf"));
    asked.verify();
}

TEST_F(ManagerPrint, ACodeOutsideTheCatalogueOrWithoutItsLayoutIsRefusedByName) {
    const DocumentNumber sold = invoice();
    // FVDOKL03 gets a catalogue row but no layout. FVDOKL07 below has neither, and is refused for
    // the catalogue first.
    addVariant("FVDOKL01", "FVDOKL03");
    user.start([&] { TISK_DOKLADU(books.unitOf(sold), sold, "FVDOKL03", "UC", false); })
        .sees("FVDOKL03.FRX neexistuje")
        .click("OK");
    user.start([&] { TISK_DOKLADU(books.unitOf(sold), sold, "FVDOKL07", "UC", false); })
        .sees("FVDOKL07 není v katalogu")
        .click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
}

TEST_F(ManagerPrint, AVariantOfTheFirstBaseListsAllItsAllowedVariantsAndChainsItsLayoutsOnce) {
    // The four rows set up the cases: 03 and 04 name each other and could chain for ever, 05 goes
    // on to a code without a catalogue row, and 06 has an access condition that never holds.
    addVariant("FVDOKL01", "FVDOKL03", {{syrepo::nextrepo, "FVDOKL04"}});
    addVariant("FVDOKL01", "FVDOKL04", {{syrepo::nextrepo, "FVDOKL03"}});
    addVariant("FVDOKL01", "FVDOKL05", {{syrepo::nextrepo, "FVDOKL09"}});
    addVariant("FVDOKL01", "FVDOKL06", {{syrepo::pristup, "1 = 2"}});
    for (const QString code : {"FVDOKL03", "FVDOKL04", "FVDOKL05"})
        copyLayout(code);

    const std::optional<ReportChoice> choice = findReport("FVDOKL03");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->base, "FVDOKL01");
    QStringList listed;
    for (const ReportVariant& variant : choice->variants)
        listed << variant.modif;
    // The credit note's variant ships with the invoice's.
    EXPECT_EQ(listed, QStringList({"FVDOBR01", "FVDOKL01", "FVDOKL03", "FVDOKL04", "FVDOKL05"}));
    ASSERT_TRUE(choice->initial);
    EXPECT_EQ(choice->variants[*choice->initial].modif, "FVDOKL03");
    // Row 2 is FVDOKL03. The chain goes on to FVDOKL04, which names FVDOKL03 again, and stops
    // because that layout is already in it.
    EXPECT_EQ(layoutChain(choice->variants[2]), QStringList({"FVDOKL03", "FVDOKL04"}));
    // Row 4 is FVDOKL05. Its follower is taken by its code although this test adds neither a
    // catalogue row nor a layout for it.
    EXPECT_EQ(layoutChain(choice->variants[4]), QStringList({"FVDOKL05", "FVDOKL09"}));

    // With its layout present, FVDOKL06 can be refused for its condition alone. The report is
    // still found, but no variant is chosen at the start.
    copyLayout("FVDOKL06");
    const std::optional<ReportChoice> refused = findReport("FVDOKL06");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->initial);
}

TEST_F(ManagerPrint, AJobOfTwoLayoutsNumbersItsPagesOnAndPreviewsNothingBeforeAChoice) {
    addVariant("FVDOKL01", "FVDOKL03", {{syrepo::nextrepo, "FVDOKL01"}});
    addVariant("FVDOKL01", "FVDOKL06", {{syrepo::pristup, "1 = 2"}});
    copyLayout("FVDOKL03");
    copyLayout("FVDOKL06");
    const DocumentNumber sold = invoice();
    // Asking for the forbidden variant opens the manager with none chosen, so nothing is rendered
    // yet.
    user.start([&] { TISK_DOKLADU(books.unitOf(sold), sold, "FVDOKL06", "UC", false); });
    const auto manager = Window::named<tisk8>("tisk8");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->pageCount(), 0);
    user.sees("Bez náhledu");

    // Rows count from 0: FVDOBR01, FVDOKL01, FVDOKL03.
    user.doubleClickRow("format", 2);
    // The choice brings its follower along. Each of the two layouts gives one page, and the second
    // is numbered 2 of 2 instead of starting again.
    EXPECT_EQ(manager->job(), QStringList({"FVDOKL03", "FVDOKL01"}));
    user.sees("Strana 1 z 2");
    user.click("Další strana").sees("Strana 2 z 2");
}

/// Outputs that are mailed, and a signing program of the start folder that notes its arguments, and either
/// signs or fails.
class ManagerMailing : public ManagerPrint {
protected:
    // Gives the user's row a certificate and its password, then registers a routine as sendform.
    // That routine sends nothing: it notes the subject, the file's name and, for a temporary file,
    // the word "dočasný".
    ManagerMailing() {
        writeText("cert.pfx", "certifikát");
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek(session().gaktjmeno, session().gfino);
        Record row = users.record();
        row.set(sylusk::pfxsb, "cert.pfx");
        storeSecret(row, sylusk::pfxpw, "tajné heslo");
        users.update(row);
        registry().routine("sendform", [this](const QString& subject, const QString&,
                                              const QString& attachment, const QString&, bool,
                                              bool temporary) {
            mailed << subject + " " + fileNameOf(attachment) + (temporary ? " dočasný" : "");
            EXPECT_TRUE(fileExists(attachment));
        });
    }

    /// The command line as the system shows it to every account, and what came on the input; it signs only
    /// with the certificate's password.
    void installSigner(bool signs) {
        // The script swaps the zero bytes of its own command line in /proc for line ends and saves
        // them, then reads one line of input as the password. Exit code 4 means a wrong password,
        // 3 the failure wanted when signs is false. Otherwise it strips -i and -o from its first
        // two arguments and copies the one file to the other, which is enough of a signature for
        // the tests.
        const QString script =
            QString("#!/bin/sh\ntr '\\0' '\\n' < /proc/$$/cmdline > arguments.txt\n"
                    "IFS= read -r heslo\nprintf '%s' \"$heslo\" > input.txt\n"
                    "[ \"$heslo\" = 'tajné heslo' ] || exit 4\n") +
            (signs ? "cp \"${1#-i}\" \"${2#-o}\"\nprintf 'podepsano' > signed.txt\n" : "exit 3\n");
        writeBytes("pdf_sign.exe", script.toUtf8());
        // Without the right to execute, the system would not start the script. The .exe in its
        // name makes no difference, as the script's first line picks the interpreter.
        QFile::setPermissions(file("pdf_sign.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// The signing program's arguments, after the interpreter and the program's own path.
    static QStringList signersArguments() {
        return QString::fromUtf8(readBytes("arguments.txt")).split(u'\n', Qt::SkipEmptyParts).mid(2);
    }

    /// Mails the invoice as a signed PDF; answers where the PDF is written, under the invoice's key.
    QString printSigned() {
        // The place is read from the signer's second argument, -o followed by the path, so mid(2)
        // leaves the path. The signer must be installed first; with fewer than two arguments the
        // answer is empty.
        const DocumentNumber sold = invoice();
        print(sold).click("soubor").pick("sbtyp", "PDF").check("podpis").check("email").click("Tisk");
        const QStringList arguments = signersArguments();
        return arguments.size() > 1 ? arguments[1].mid(2) : QString();
    }

    QStringList mailed;
};

// Every account of the machine may read a program's command line: the password comes on the input.
TEST_F(ManagerMailing, ASignedPdfReplacesTheUnsignedOneAndIsMailedOnce) {
    installSigner(true);
    const QString sent = printSigned();
    EXPECT_EQ(mailed, QStringList({"Faktura – daňový doklad FV0120260001.pdf dočasný"}));
    EXPECT_TRUE(isMailedOutput(sent, "FV0120260001.pdf")) << sent.toStdString();
    // The unsigned PDF waits under the same name ending in .PD1 and is the signer's input, while
    // the signed one is written under the final .pdf.
    EXPECT_EQ(signersArguments(), QStringList({"-i" + sent.left(sent.size() - 4) + ".PD1", "-o" + sent,
                                               "-ccert.pfx", "-p-", "-s-"}));
    EXPECT_FALSE(readBytes("arguments.txt").contains("tajné")) << "no password on the command line";
    EXPECT_EQ(QString::fromUtf8(readBytes("input.txt")), "tajné heslo");
    EXPECT_TRUE(fileExists("signed.txt"));
    EXPECT_FALSE(fileExists(sent.left(sent.size() - 4) + ".PD1"));
}

TEST_F(ManagerMailing, AFailedSignatureIsReportedKeepsTheUnsignedPdfAndSendsNothing) {
    installSigner(false);
    const QString kept = printSigned();
    user.sees("Vznikla chyba při generování sestavy").sees("podepsat").click("OK");
    EXPECT_THAT(mailed, testing::IsEmpty());
    // The path that the signer was to fill holds the unsigned PDF, and no .PD1 is left: the file
    // is back under its own name.
    EXPECT_TRUE(pdfText(resolvePath(kept)).contains("Faktura – daňový doklad"));
    EXPECT_FALSE(fileExists(kept.left(kept.size() - 4) + ".PD1"));
}

TEST_F(ManagerPrint, AfterItsOutputTheManagerHidesAndGoesAfterTisktime) {
    const DocumentNumber sold = invoice();
    struct Case {
        int setting;
        std::chrono::milliseconds stays;
    };
    // TISKTIME 0 removes the manager at once, 5 keeps it for five seconds and 20 for twenty
    // milliseconds: of these values, the small one counts as seconds and the larger one as
    // milliseconds.
    for (const Case& each :
         {Case{0, {}}, Case{5, std::chrono::seconds(5)}, Case{20, std::chrono::milliseconds(20)}}) {
        firm.set("TISKTIME", each.setting, {.module = "SY"});
        print(sold).click("Skončit");
        const auto manager = Window::named<tisk8>("tisk8");
        EXPECT_EQ(manager != nullptr, each.stays.count() > 0) << each.setting;
        if (!manager)
            continue;
        EXPECT_FALSE(manager->isShown());
        // The test looks 10 ms before the time and 10 ms after it: for 20 the waits end at 10 and
        // 30 ms. The window is asked for by name again, because the pointer found earlier does not
        // tell whether it is still open.
        user.waits(each.stays - std::chrono::milliseconds(10));
        EXPECT_TRUE(Window::named<tisk8>("tisk8")) << each.setting;
        user.waits(std::chrono::milliseconds(20));
        EXPECT_FALSE(Window::named<tisk8>("tisk8")) << each.setting;
    }
}

TEST_F(ManagerPrint, TheLayoutIsEditedInTheDesignerAndPreviewedAgain) {
    print(invoice());
    const auto manager = Window::named<tisk8>("tisk8");
    user.click("Úprava");
    const auto designer = std::dynamic_pointer_cast<report::LayoutDesigner>(Window::active());
    ASSERT_TRUE(designer);
    EXPECT_EQ(user.title(), "Úprava tiskového formuláře FVDOKL01 - Faktura – daňový doklad – FVDOKL01.FRX");
    report::LayoutDesign& design = designer->design();
    int title = -1;
    // Takes the first row whose expression holds the title. If title stays -1, the test stops
    // before the design is touched.
    for (int row = 0; row < design.rowCount() && title < 0; ++row)
        if (design.row(row).text("expr").contains(u"'Faktura – daňový doklad'"))
            title = row;
    ASSERT_GE(title, 0);
    design.set(title, "expr", "'Faktura upravená'");
    // CTRL+S saves the layout and ESCAPE closes the designer. The manager then has to render again
    // by itself, as nothing else is clicked before its pages are read.
    user.press("CTRL+S", "ESCAPE");
    bool seen = false;
    for (const report::PageItem& item : manager->pages().pages.at(0).items)
        seen = seen || (std::holds_alternative<report::TextItem>(item) &&
                        std::get<report::TextItem>(item).text.contains("Faktura upravená"));
    EXPECT_TRUE(seen);
}

TEST_F(ManagerPrint, LabelsFromTheThirdLeaveTwoEmptyAndStillReachTheRelatedTable) {
    const auto field = &FieldDefinition::parse;
    Cursor codes = makeScratchTable({field("KOD", "C 6")});
    Cursor names = makeScratchTable({field("KOD", "C 6"), field("NAZEV", "C 20")}, {{"KOD", "KOD"}});
    for (const QString code : {"K1", "K2", "K3"}) {
        codes.insert(codes.newRecord().setValue("kod", code));
        names.insert(names.newRecord().setValue("kod", code).setValue("nazev", "Zboží " + code));
    }
    workAreas::add("stitky", std::move(codes));
    workAreas::add("nazvy", std::move(names)).orderBy("kod");
    workAreas::relate("stitky", {.child = "nazvy", .key = "kod"});
    writeBytes(asFolder(session().gpathw) + "STITKY.LBX",
               "band objcode=detail height=5000\n"
               "field vpos=0 hpos=0 width=30000 height=2000 expr=\"'[' + ALLTRIM(nazvy.nazev) + ']'\"\n");

    const QStringList aliases = workAreas::aliases();
    // firstLabel 3 leaves two labels empty in front. The condition drops K2 but not these two, and
    // with no matching name in nazvy they print as "[]", so four labels come out.
    const report::Document printed = renderJob({.layouts = {"STITKY"},
                                                .labels = true,
                                                .alias = "stitky",
                                                .condition = "FOR kod <> 'K2'",
                                                .firstLabel = 3});
    QStringList texts;
    for (const report::PageItem& item : printed.pages.at(0).items)
        if (const auto* text = std::get_if<report::TextItem>(&item))
            texts << text->text.trimmed();
    EXPECT_EQ(texts, QStringList({"[]", "[]", "[Zboží K1]", "[Zboží K3]"}));
    EXPECT_EQ(workAreas::selected(), QString());
    EXPECT_EQ(workAreas::aliases(), aliases) << "the copy with the empty labels is gone";
}

/// The invoice's variant with formulas before and after its print that note when they run.
class ManagerFormulas : public ManagerPrint {
protected:
    ManagerFormulas() {
        registry().routine("zaznamenej", [this](const QString& what) { ran << what; });
    }

    // Sets the formulas in the catalogue, so it must run before print(). Both keys are FVDOKL01,
    // because the variant changed is the one under the report's own code.
    void around(const QString& before, const QString& after = "zaznamenej('po')") {
        Cursor catalogue = openTable(syrepo::table, "report");
        ASSERT_TRUE(catalogue.seek("FVDOKL01", "FVDOKL01"));
        catalogue.update({{syrepo::predtiskem, before}, {syrepo::potisku, after}});
    }

    QStringList ran;
};

TEST_F(ManagerFormulas, RunAroundEveryOutputButNotWhenATiffTakesThePreviewsPages) {
    around("zaznamenej('před')");
    const DocumentNumber sold = invoice();
    // Opening the manager renders the preview and runs the pair of formulas once. The TIFF takes
    // those pages, so no second pair follows.
    print(sold).click("soubor").pick("sbtyp", "TIF").click("Tisk").picksFile(file("faktura.tif"));
    EXPECT_EQ(ran, QStringList({"před", "po"})) << "the preview's alone";
    EXPECT_EQ(report::tiffPageCount(file("faktura.tif")), 1);

    struct Kind {
        QString caption, extension, beginning;
    };
    for (const Kind& kind :
         {Kind{"HTML", "html", "<html>"}, Kind{"XML", "xml", "<?xml"}, Kind{"RTF", "rtf", "{\\rtf"}}) {
        // The list starts anew for each kind. These files are rendered again, so the pair runs
        // once for the preview and once more for the file.
        ran.clear();
        print(sold)
            .click("soubor")
            .pick("sbtyp", kind.caption)
            .click("Tisk")
            .picksFile(file("faktura." + kind.extension));
        EXPECT_EQ(ran, QStringList({"před", "po", "před", "po"})) << kind.caption.toStdString();
        const QString written = QString::fromUtf8(readBytes(file("faktura." + kind.extension)));
        EXPECT_TRUE(written.startsWith(kind.beginning)) << written.left(80).toStdString();
        EXPECT_TRUE(written.contains("Kav")) << "the partner's name, in any code page";
    }
}

TEST_F(ManagerFormulas, SeeTheVariantsOfTheReportAsATable) {
    // _tisk_reportcur holds an alias: EVALUATE reads the field MODIF of its current record, and
    // RECCOUNT counts its rows. With the two variants the note is "FVDOBR01 2".
    around(
        "zaznamenej(EVALUATE(_tisk_reportcur + '.MODIF') + ' ' + ALLTRIM(STR(RECCOUNT(_tisk_reportcur))))");
    const QStringList aliases = workAreas::aliases();
    print(invoice()).click("Skončit");
    ASSERT_FALSE(ran.isEmpty());
    EXPECT_EQ(ran.first(), "FVDOBR01 2") << "the first of the invoice's two variants, by their codes";
    EXPECT_EQ(workAreas::aliases(), aliases) << "the list goes with the manager";
}

TEST_F(ManagerFormulas, AFailedPreparationPrintsNothingAndStillCleansUp) {
    // The formula before the print fails, so the one after it is alone in leaving a note; it runs
    // although nothing was printed.
    around("neznama_funkce()");
    print(invoice()).sees("Vznikla chyba při přípravě tisku").sees("neznama_funkce").click("OK");
    user.sees("Bez náhledu");
    EXPECT_EQ(ran, QStringList({"po"}));
}

TEST_F(ManagerMailing, AMailedPdfIsKeptWhereTheCallerSaysWhenTheUserSavesAttachments) {
    // The caption tells what holds: with T it reads "Uložit přílohu", with F "Neukládat přílohu".
    // The first click stores T and leaves the caption as it was. After three clicks the setting is
    // T, which the second half of the test needs.
    print(invoice()).sees("Uložit přílohu").click("Uložit přílohu");
    EXPECT_EQ(ownSetting("ULNEZSEND"), "T");
    user.sees("Uložit přílohu").click("Uložit přílohu").sees("Neukládat přílohu");
    EXPECT_EQ(ownSetting("ULNEZSEND"), "F");
    user.click("Neukládat přílohu").click("Skončit");
    EXPECT_EQ(ownSetting("ULNEZSEND"), "T");

    // A kept attachment goes under the lent path, and its mail is noted without "dočasný". The
    // lent document name FV-12 plays no part, since the path already names the file.
    const Scope lent{{"_PDF_JMENO_SOUBORU", file("kopie.pdf")}, {"_tisteny_doklad", "FV-12"}};
    print(invoice()).click("soubor").check("email").click("Tisk");
    EXPECT_EQ(mailed, QStringList({"Faktura – daňový doklad kopie.pdf"}));
    EXPECT_TRUE(fileExists(file("kopie.pdf")));
}

TEST_F(ManagerPrint, SwitchingToTheOlderManagerIsRememberedAndHandsItTheSamePrint) {
    print(invoice()).click("Přepnout správce tisku");
    EXPECT_EQ(ownSetting("OLDTISK"), "T");
    const auto older = std::dynamic_pointer_cast<tisk>(Window::active());
    ASSERT_TRUE(older);
    EXPECT_EQ(older->variant(), "FVDOKL01");
    // It prints the same document: its RTF holds the invoice's customer.
    user.pick("typout", "RTF dokument").click("Vyber").picksFile(file("faktura.rtf")).click("Tisk");
    EXPECT_TRUE(decode(readBytes(file("faktura.rtf"))).contains("Kavárna U Koně, s.r.o."));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
}

TEST_F(ManagerPrint, ALayoutPrintedWithoutTheManagerGoesIntoAFileWithoutAPrinter) {
    Cursor codes = makeScratchTable({FieldDefinition::parse("KOD", "C 6")});
    for (const QString code : {"K1", "K2"})
        codes.insert(codes.newRecord().setValue("kod", code));
    workAreas::add("kody", std::move(codes));
    const QString layout = asFolder(session().gpathw) + "KODY.FRX";
    writeBytes(layout, "band objcode=detail height=2500\nfield vpos=0 width=9000 height=2000 expr=\"kod\"\n");
    user.start([&] {
        // printLayout gets a layout and a condition but no table, so the rows come from the area
        // selected at the call. The selection keeps kody in that place until the call returns.
        const Selection selection("kody");
        registry().call("printLayout", {layout, "FOR kod <> 'K1'"});
    });
    user.picksFile(file("kody.pdf"));
    const QString text = pdfText(file("kody.pdf"));
    EXPECT_TRUE(text.contains("K2")) << text.toStdString();
    EXPECT_FALSE(text.contains("K1"));
}

TEST(ManagerCondition, LosesItsForInAnyCaseAndAnEmptyOneHolds) {
    const std::pair<QString, QString> cases[]{
        {"FOR kod = 'A'", "kod = 'A'"},
        {"  for kod = 'A'", "kod = 'A'"},
        {"kod = 'A'", "kod = 'A'"},
        {"FORMA = 1", "FORMA = 1"},
        {"", ""},
    };
    // FOR is dropped as a word of its own, after leading spaces too. FORMA begins with the same
    // letters and must stay whole.
    for (const auto& [given, used] : cases)
        EXPECT_EQ(printCondition(given).text(), used) << given.toStdString();
    EXPECT_TRUE(printCondition("").evaluate().logical());
}

TEST_F(ManagerMailing, APdfThatCannotBeWrittenIsReportedAndNotMailed) {
    // With attachments kept, the PDF goes to the lent path, whose folder CHYBI is not made here.
    // The failed writing has to stop the job before the mail is noted.
    firm.set("ULNEZSEND", true, {.module = "SY"});
    const Scope lent{{"_PDF_JMENO_SOUBORU", "CHYBI\\faktura.pdf"}};
    print(invoice()).click("soubor").check("email").click("Tisk");
    user.sees("Vznikla chyba při generování sestavy").sees("nelze zapsat").click("OK");
    EXPECT_THAT(mailed, testing::IsEmpty());
}

} // namespace
} // namespace tavelorn
