/*
 * Tests the older print manager from its window down to the files it writes. The fixture makes a
 * small firm with one invoice and a customer report whose before-print formula groups the rows by
 * prkod, and registers a sendform routine that records each mail in mailed. Most tests open the
 * window with printInvoice, writeToCustomers or showOlderPrintManager, choose an output and read
 * the resulting RTF, HTML, text or PDF file; one calls the writers straight from formulas. Some
 * change the report's catalogue row or add one before they open the window.
 */
#include "codelists/launchers/printing.h"
#include "codelists/module.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/syrepo.h"
#include "mailed_files.h"
#include "output/manager/own_settings.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "output/older/older_print_manager.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/report/module.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "platform/values/structure.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class OlderPrintManagerWindows : public testing::Environment {
    void SetUp() override { const Desktop desktop; }
};
// Registered while static variables are initialised, before the tests are run; googletest calls
// SetUp ahead of the first test and owns the object, so nothing here deletes it.
const testing::Environment* const windowsFirst =
    testing::AddGlobalTestEnvironment(new OlderPrintManagerWindows);

struct Mail {
    QString subject, file, address;
    bool automatic, removes;
    QString content; ///< of the file as it was sent

    bool operator==(const Mail&) const = default;
};

/// A firm whose user prints with the older manager, an issued invoice, and the customers to write to: a
/// report ODBER01 of one line a row, which its before-print formula splits by customer.
class OlderPrintManager : public testing::Test {
protected:
    // The setting, the invoice, the rows, the catalogue entry and the layout must all exist before
    // a test opens a window; sold keeps the invoice's number for printInvoice.
    OlderPrintManager() {
        firm.set("OLDTISK", true, {.module = "SY"});
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        sold = books.write("FV", {{"A1", 2, 100}},
                           {.fields = {{Field<QString>("nazev"), "Kavárna U Koně, s.r.o."}}});

        const auto field = &FieldDefinition::parse;
        Cursor customers =
            makeScratchTable({field("PRKOD", "C 10"), field("NAZEV", "C 30"), field("EMAIL", "C 30")});
        // The rows carry the awkward cases: braces that RTF must escape, angle brackets, an
        // ampersand and quotes that HTML must escape, a code with path characters, and a customer
        // without an address. The two ALFA rows are adjacent, so grouping by prkod gives three
        // groups from four rows.
        for (const auto& [code, name, mail] :
             {std::tuple("ALFA", "Šroubárna {Alfa}", "alfa@example.cz"),
              std::tuple("ALFA", "Alfa <sklad> & spol.", "alfa@example.cz"),
              std::tuple("../x/y", "Cesta", "cesta@example.cz"), std::tuple("BETA", "Beta \"nová\"", "")}) {
            customers.insert(customers.newRecord()
                                 .setValue("prkod", code)
                                 .setValue("nazev", name)
                                 .setValue("email", mail));
        }
        workAreas::add("odberatele", std::move(customers));
        openTable(syrepo::table)
            .insert({{syrepo::report, "ODBER01"},
                     {syrepo::modif, "ODBER01"},
                     {syrepo::popis, "Dopis odběratelům"},
                     {syrepo::typ, "R"},
                     {syrepo::predtiskem, "SETSKUPTISK('prkod')"}});
        writeText(asFolder(session().gpathw) + "ODBER01.FRX",
                  "band objcode=detail height=2000\n"
                  "field expr=\"nazev\" vpos=500 hpos=1000 width=30000 height=1500 fontface=\"Arial\" "
                  "fontsize=10 fillchar=\"C\"\n");
        // The file is read during the call, while it still exists, so the content can be checked
        // after the mail is done. The routine holds this, so it must not be called once the
        // fixture is gone.
        registry().routine("sendform", [this](const QString& subject, const QString&, const QString& file,
                                              const QString& address, bool automatic, bool removes) {
            mailed.push_back({subject, file, address, automatic, removes, decode(readBytes(file))});
        });
    }

    User& printInvoice() {
        return user.start([this] { TISK_DOKLADU(books.unitOf(sold), sold, "FVDOKL01", "UC", false); });
    }
    User& writeToCustomers() {
        return user.start([] { showOlderPrintManager("ODBER01", "odberatele", "", ""); });
    }
    QString temporary(const QString& name) const { return resolvePath(asFolder(session().gpatht) + name); }
    QString file(const QString& name) const { return firm.path() + "/" + name; }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerReport, registerOutput}};
    // Built from the firm's database, so it must be declared after firm.
    Bookkeeper books{firm.database()};
    DocumentNumber sold;
    std::vector<Mail> mailed;
    User user;
};

TEST_F(OlderPrintManager, AnInvoicePrintedFromItsDocumentGoesIntoAnRtfAndAnHtmlFile) {
    printInvoice();
    EXPECT_EQ(user.title(), "Správce tisku");
    EXPECT_EQ(user.text("aktrepo"), "Faktura – daňový doklad");
    EXPECT_EQ(user.text("typout"), "Tiskárna");
    user.click("Ukázka");
    EXPECT_THAT(user.title().toStdString(), testing::EndsWith("Ukázka před tiskem"));
    user.closeWindow();
    EXPECT_EQ(user.title(), "Správce tisku") << "the preview leaves the manager open";

    // The chosen file is shown as the system names it, not in the stored form of the installation's folders.
    user.pick("typout", "RTF dokument").click("Vyber").picksFile(file("faktura.rtf"));
    EXPECT_EQ(user.text("soubor"), file("faktura.rtf"));
    user.click("Tisk");
    const QString rtf = decode(readBytes(file("faktura.rtf")));
    EXPECT_TRUE(rtf.startsWith("{\\rtf\\ansi\\ansicpg1250")) << rtf.left(200).toStdString();
    EXPECT_TRUE(rtf.contains("Kavárna U Koně, s.r.o.")) << rtf.toStdString();
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));

    printInvoice().pick("typout", "HTML výstup").click("Vyber").picksFile(file("faktura.html")).click("Tisk");
    const QString html = decode(readBytes(file("faktura.html")));
    EXPECT_TRUE(html.contains("charset=windows-1250"));
    EXPECT_TRUE(html.contains("Kavárna U Koně, s.r.o.")) << html.toStdString();
}

TEST_F(OlderPrintManager, TheGroupFormulaMakesAFileForEachCustomerMailedToTheAddressOfItsRows) {
    // URCI_ADRESU holds a formula, which is worked out on the rows of each group, and EMAIL_AUTO
    // asks for mail without the window. The scope lasts to the end of the test.
    const Scope lent{{"URCI_ADRESU", "ALLTRIM(email)"}, {"EMAIL_AUTO", true}};
    writeToCustomers().pick("typout", "RTF dokument").check("email").click("Tisk");
    ASSERT_EQ(mailed.size(), 3u);
    // A customer's code cannot lead the file out of the folder made for it.
    const QString names[]{"ALFA.rtf", "_x_y.rtf", "BETA.rtf"};
    // The code ../x/y is expected as _x_y: the leading dots are gone and each slash has become an
    // underscore, so the name has no folder part left.
    for (std::size_t n = 0; n < mailed.size(); ++n)
        EXPECT_TRUE(isMailedOutput(mailed[n].file, names[n])) << mailed[n].file.toStdString();
    // RTF uses braces as its own syntax, so those of the data carry a backslash; angle brackets
    // mean nothing to it and stay. Both ALFA rows are in this one file.
    EXPECT_TRUE(mailed[0].content.contains("Šroubárna \\{Alfa\\}") &&
                mailed[0].content.contains("Alfa <sklad>"));
    EXPECT_FALSE(mailed[0].content.contains("Cesta"));
    EXPECT_TRUE(mailed[2].content.contains("Beta \"nová\""));
    for (const Mail& mail : mailed) {
        EXPECT_EQ(mail.subject, "Dopis odběratelům");
        EXPECT_TRUE(mail.removes) << "a file that the user did not ask for goes once it is sent";
    }
    EXPECT_EQ(mailed[0].address, "alfa@example.cz");
    EXPECT_TRUE(mailed[0].automatic);
    EXPECT_EQ(mailed[2].address, "");
    // EMAIL_AUTO is still true here; the empty address alone turns the flag off for this group.
    EXPECT_FALSE(mailed[2].automatic) << "without an address the user is shown the mail";
    EXPECT_FALSE(variables::exists("SKUP_TISK"));

    // HTML without a file and without mail: a page for each customer, each named as a page.
    writeToCustomers().pick("typout", "HTML výstup").click("Tisk");
    // Still the three of the first print, as the mail box was not ticked in this window.
    EXPECT_EQ(mailed.size(), 3u);
    const QString alfa = decode(readBytes(temporary("ALFA.html")));
    EXPECT_TRUE(alfa.contains("Alfa &lt;sklad&gt; &amp; spol.")) << alfa.toStdString();
    EXPECT_TRUE(decode(readBytes(temporary("BETA.html"))).contains("Beta &quot;nová&quot;"));

    // To the printer, a print for each customer: here, without a printer, a PDF file each.
    writeToCustomers()
        .click("Tisk")
        .picksFile(file("alfa.pdf"))
        .picksFile(file("cesta.pdf"))
        .picksFile(file("beta.pdf"));
    EXPECT_TRUE(pdfText(file("alfa.pdf")).contains("Alfa <sklad>"));
    EXPECT_FALSE(pdfText(file("alfa.pdf")).contains("Cesta"));
    EXPECT_TRUE(pdfText(file("beta.pdf")).contains("Beta"));
}

TEST_F(OlderPrintManager, RefusesAPrintItCannotMake) {
    writeToCustomers()
        .pick("typout", "Textový soubor")
        .click("Tisk")
        .sees("Není zadán výstupní soubor.")
        .click("OK");
    user.pick("typout", "RTF dokument").click("Tisk").sees("Není zadán výstupní soubor.").click("OK");
    // Mailed, an RTF needs no file of the user's.
    user.check("email").click("Tisk");
    EXPECT_EQ(mailed.size(), 3u);

    // A variant whose layout is missing cannot be picked; one that the user may not print is not chosen.
    openTable(syrepo::table)
        .insert({{syrepo::report, "ODBER01"},
                 {syrepo::modif, "ODBER02"},
                 {syrepo::popis, "Bez formuláře"},
                 {syrepo::typ, "R"}});
    // The order report is keyed by report and modif, and update changes the row that seek found;
    // hence the assertion before it.
    Cursor catalogue = openTable(syrepo::table, "report");
    ASSERT_TRUE(catalogue.seek("ODBER01", "ODBER01"));
    // pristup is a formula; with .F. the user may not print ODBER01, and as ODBER02 has no layout,
    // nothing is chosen when the window opens.
    catalogue.update({{syrepo::pristup, ".F."}});
    writeToCustomers().click("Tisk").sees("Nejprve vyberte formát výstupu.").click("OK");
    // Row 0 is ODBER02. The failed pick leaves nothing chosen, so Tisk is refused once more with
    // the same message.
    user.pickRow("aktrepo", 0).sees("ODBER02.FRX neexistuje").click("OK");
    user.click("Tisk").sees("Nejprve vyberte formát výstupu.").click("OK").click("Skončit");

    removeFile(asFolder(session().gpathw) + "ODBER01.FRX");
    writeToCustomers().sees("ODBER01").click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
}

TEST_F(OlderPrintManager, AReportGoesIntoATextFileAndAfterSwitchingTheNewerManagerPrints) {
    Cursor catalogue = openTable(syrepo::table, "report");
    ASSERT_TRUE(catalogue.seek("ODBER01", "ODBER01"));
    catalogue.update({{syrepo::predtiskem, ""}});
    writeToCustomers()
        .pick("typout", "Textový soubor")
        .click("Vyber")
        .picksFile(file("odberatele.txt"))
        .click("Tisk");
    const QString text = readText(file("odberatele.txt"));
    // Plain text takes the braces, angle brackets and ampersand as they are, one line a row, in
    // the order of the table.
    EXPECT_TRUE(text.startsWith(" Šroubárna {Alfa}\r\n Alfa <sklad> & spol.\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Beta \"nová\""));

    // The button stores the setting as F and goes on with the same invoice in the newer manager,
    // whose hint is seen next.
    printInvoice().click("Přepnout správce tisku");
    EXPECT_EQ(ownSetting("OLDTISK"), "F");
    user.sees("Výběr formuláře proveďte dvojím kliknutím na příslušném řádku").click("Skončit");
}

TEST_F(OlderPrintManager, ATextTemplateIsCopiedAsItStandsAndNeverToTheChosenPrinter) {
    openTable(syrepo::table)
        .insert({{syrepo::report, "ODBTXT01"},
                 {syrepo::modif, "ODBTXT01"},
                 {syrepo::popis, "Štítek na obálku"},
                 {syrepo::typ, "T"}});
    writeText(asFolder(session().gpathw) + "ODBTXT01.TXT", "Vážený zákazníku,\r\n");
    user.start([] { showOlderPrintManager("ODBTXT01", "odberatele", "", ""); });
    EXPECT_EQ(user.text("typout"), "Textový soubor");
    EXPECT_FALSE(user.isEnabled("aktprint"));
    EXPECT_FALSE(user.isEnabled("kopie"));
    user.pick("typout", "Tiskárna");
    EXPECT_EQ(user.text("typout"), "Textový soubor") << "the printer cannot be chosen";
    user.click("Vyber").picksFile(file("obalka.txt")).click("Tisk");
    EXPECT_EQ(readText(file("obalka.txt")), "Vážený zákazníku,\r\n");
    EXPECT_TRUE(listFiles(firm.path(), "*.PRT").isEmpty()) << "the text made for the print goes after it";
}

TEST_F(OlderPrintManager, ATextReportsBeforePrintFormulaWritesThePrintedTextAndItsAfterPrintOneRemovesIt) {
    // The before-print formula writes the whole text into the print's own file (its base name plus ".PRT"),
    // so that text is printed and not the template; the after-print formula gets the same name and removes
    // it.
    QStringList written, removed;
    // Both routines capture the lists by reference, so they may run only while this test does. The
    // name comes without an extension, and .PRT is added before the path is resolved.
    registry().routine("PISTEXT", [&](const QString& name) {
        written << name;
        writeText(resolvePath(name + ".PRT"), "Z generátoru\r\n");
        return true;
    });
    registry().routine("SMAZTEXT", [&](const QString& name) {
        removed << name;
        EXPECT_TRUE(fileExists(resolvePath(name + ".PRT"))) << "the after-print formula meets the file";
        removeFile(resolvePath(name + ".PRT"));
        return true;
    });
    openTable(syrepo::table)
        .insert({{syrepo::report, "ODBTXT02"},
                 {syrepo::modif, "ODBTXT02"},
                 {syrepo::popis, "Oběžník"},
                 {syrepo::typ, "T"},
                 {syrepo::predtiskem, "PISTEXT(_jmenosouboru)"},
                 {syrepo::potisku, "SMAZTEXT(_jmenosouboru)"}});
    writeText(asFolder(session().gpathw) + "ODBTXT02.TXT", "Šablona\r\n");
    user.start([] { showOlderPrintManager("ODBTXT02", "odberatele", "", ""); });
    user.click("Vyber").picksFile(file("obeznik.txt")).click("Tisk");
    // The text of the routine is expected, not Šablona, which shows that the template was not
    // copied over the file the formula had written.
    EXPECT_EQ(readText(file("obeznik.txt")), "Z generátoru\r\n");
    ASSERT_EQ(written.size(), 1);
    EXPECT_FALSE(written[0].trimmed().isEmpty());
    EXPECT_EQ(removed, written);
    EXPECT_FALSE(fileExists(resolvePath(written[0] + ".PRT")));
}

TEST_F(OlderPrintManager, FormulasCallTheWritersWithAScopeAndANameThatGetsItsExtension) {
    const QString layout = asFolder(session().gpathw) + "ODBER01";
    // Formulas reach these as m.vrstva and so on. The layout is passed once without .FRX and once
    // with it, and the dot in zaloha.cervenec must not count as an extension: the file becomes
    // zaloha.cervenec.rtf.
    const Scope lent{{"vrstva", layout},
                     {"stranka", file("stranka")},
                     {"zaloha", file("zaloha.cervenec")},
                     {"slozka", file("slozka.rtf")}};
    // A folder already has the name of the file to be written, so it cannot be created and the
    // writer has to report it.
    makeFolder(file("slozka.rtf"));
    user.start([] {
        const Selection customers("odberatele");
        // The square brackets quote the scope, which leaves the single quotes free for ALFA inside
        // it; the empty scope in the next call takes in all the rows.
        Formula("htmltisk(m.vrstva, [prkod = 'ALFA'], m.stranka, '')").evaluate();
        Formula("rtftisk(m.vrstva + '.FRX', '', m.zaloha)").evaluate();
    });
    const QString page = decode(readBytes(file("stranka.html")));
    EXPECT_TRUE(page.contains("Alfa &lt;sklad&gt;"));
    EXPECT_FALSE(page.contains("Cesta"));
    EXPECT_TRUE(decode(readBytes(file("zaloha.cervenec.rtf"))).contains("Cesta"));
    EXPECT_THAT(user.notices(), testing::Contains("Hotovo"));

    user.start([] {
        const Selection customers("odberatele");
        Formula("rtftisk(m.vrstva, '', m.slozka)").evaluate();
    });
    user.sees("Soubor nelze vytvořit.").sees("nebo je určen pouze ke čtení.").click("OK");

    // The progress of an RTF, every tenth row of the scope.
    Cursor many = makeScratchTable({FieldDefinition::parse("NAZEV", "C 30")});
    // With 25 rows the messages come after row 10, 10 / 25 = 40 %, and after row 20, 20 / 25 = 80
    // %; rows 21 to 25 do not fill another ten.
    for (int row = 0; row < 25; ++row)
        many.insert(many.newRecord().setValue("nazev", QString("řádek %1").arg(row)));
    workAreas::add("mnoho", std::move(many));
    user.start([] {
        const Selection rows("mnoho");
        Formula("rtftisk(m.vrstva, '', m.stranka)").evaluate();
    });
    EXPECT_THAT(user.notices(), testing::IsSupersetOf({"Zpracováno 40,00 %", "Zpracováno 80,00 %"}));
}

TEST_F(OlderPrintManager, EachOfItsSettingsSwitchesItsBranch) {
    // Looks through all windows by class, so it also finds a manager that is hidden and not yet
    // gone.
    const auto anyOlderManager = [] {
        return std::ranges::any_of(Window::all(), [](const auto& window) {
            return std::dynamic_pointer_cast<tisk>(window) != nullptr;
        });
    };
    // result is run twice, first with the setting on and then off, so it must close what it opens
    // or let the print do so.
    struct Case {
        const char* what;
        const char* right;
        std::function<QString()> result; ///< what the user does, and what he sees of it
        QString on, off;
    };
    const Case cases[]{
        {"UPRTISK: the layout may be edited", "UPRTISK",
         [&] {
             const bool shown = writeToCustomers().isVisible("Úprava");
             user.click("Skončit");
             return QString(shown ? "ano" : "ne");
         },
         "ano", "ne"},
        {"TISKOVL: the print goes through the printer's dialog", "TISKOVL",
         [&] {
             writeToCustomers();
             const QString seen = QString(user.isChecked("dlgtisk") ? "dialog" : "bez dialogu") +
                                  (user.isEnabled("aktprint") ? "" : ", bez volby tiskárny");
             user.click("Skončit");
             return seen;
         },
         "dialog, bez volby tiskárny", "bez dialogu"},
        {"TISKNIPO: the printer waits until the window has gone", "TISKNIPO",
         [&] {
             writeToCustomers().click("Tisk");
             // Looked at while the print still waits for its file; once that is picked, the print
             // goes on and the PDF can be read.
             const QString seen = user.windows().contains("Správce tisku") ? "okno otevřené" : "okno zavřené";
             user.picksFile(file("tisk.pdf"));
             return seen + (pdfText(file("tisk.pdf")).contains("Beta") ? ", vytištěno" : "");
         },
         "okno zavřené, vytištěno", "okno otevřené, vytištěno"},
        {"TISKTIME: the hidden window goes a while after the print", "TISKTIME",
         [&] {
             writeToCustomers().pick("typout", "HTML výstup").click("Tisk");
             // Taken right after the print: with TISKTIME 5 the window is still there and is gone
             // after the 5 seconds waited, which gives čeká; with 0 it is gone at once.
             const bool waiting = anyOlderManager();
             user.waits(std::chrono::seconds(5));
             return QString(waiting ? "čeká" : "hned") + (anyOlderManager() ? ", zůstalo" : "");
         },
         "čeká", "hned"},
    };
    Cursor catalogue = openTable(syrepo::table, "report");
    ASSERT_TRUE(catalogue.seek("ODBER01", "ODBER01"));
    // Without the grouping there is one print and so one question for a file in the TISKNIPO case.
    catalogue.update({{syrepo::predtiskem, ""}});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const bool number = QString(each.right) == u"TISKTIME";
        firm.set(each.right, number ? Value(Decimal(5)) : Value(true), {.module = "SY"});
        EXPECT_EQ(each.result(), each.on);
        // Switching off also keeps this setting from acting on the cases that follow.
        firm.set(each.right, number ? Value(Decimal(0)) : Value(false), {.module = "SY"});
        EXPECT_EQ(each.result(), each.off);
    }
}

} // namespace
} // namespace tavelorn
