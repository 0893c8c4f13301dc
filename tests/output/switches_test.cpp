// The settings, catalogue fields and certificates that change what the print manager does, each set in the
// firm's data as the administrator sets it, with the manager opened on an invoice as its print opens it.

#include "codelists/firms/firm_editor.h"
#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "codelists/module.h"
#include "core/access/secrets.h"
#include "core/open_tables.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/syprav.h"
#include "handles/syrepo.h"
#include "output/manager/print_manager.h"
#include "output/module.h"
#include "output/older/older_print_manager.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/report/module.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/books_test.h"
#include "support/firm_particulars.h"
#include "support/sealed_secret.h"
#include "support/test_firm.h"
#include "support/test_shell.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <random>

namespace tavelorn {
namespace {

// Firm data is changed, an invoice is printed through a scripted user, and what the window shows
// or the signing program notes is compared with an expected text. ManagerSwitches holds the shared
// firm, books, user and invoice: storeCertificates and putVariant write the data, while print,
// shows and signsWith bring out its effect. The long table test runs its cases in order over one
// firm, so a case starts from what the previous one left. The older manager is followed through a
// full shell, and the account names and the currency are checked by evaluating formulas. A Desktop
// is built once before the first test.
class SwitchesWindows : public testing::Environment {
    void SetUp() override { const Desktop desktop; }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The initialiser runs
// before main, early enough for SetUp to come before the first test.
const testing::Environment* const windowsFirst = testing::AddGlobalTestEnvironment(new SwitchesWindows);

/// An invoice to print, certificates and a signing program in the start folder that notes the certificate
/// and password it was given, an older print manager that notes what it was handed, and mailing.
class ManagerSwitches : public testing::Test {
protected:
    ManagerSwitches() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        sold = books.write("FV", {{"A1", 1, 100}});
        // The signing script notes the certificate's name and never opens the file, so plain text
        // will do as content. Four different names let a result tell which source supplied the
        // certificate.
        for (const QString certificate : {"firma.pfx", "muj.pfx", "ini.pfx", "jiny.pfx"})
            writeText(certificate, "certifikát");
        // The password comes on the program's input, after "-p-".
        writeBytes("pdf_sign.exe", "#!/bin/sh\nIFS= read -r heslo\n[ \"$4\" = -p- ] || exit 4\n"
                                   "printf '%s -p%s' \"$3\" \"$heslo\" > arguments.txt\n"
                                   "cp \"${1#-i}\" \"${2#-o}\"\n");
        // setPermissions replaces the whole set, hence reading and writing are listed beside
        // execution. The script ends with 4 unless its fourth argument is -p-, so arguments.txt
        // appears only when the password is announced as coming on the input. It then copies the
        // unsigned file to the output name, which gives the print a result.
        QFile::setPermissions(firm.path() + "/pdf_sign.exe",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The routine is found by its name and signature, four texts and two flags. Its empty body
        // means that a call sends nothing.
        registry().routine("sendform",
                           [](const QString&, const QString&, const QString&, const QString&, bool, bool) {});
    }

    // Leaves the manager open and returns the user, so that a caller can chain the next clicks and
    // must also close the window. The report is captured by value, so the started action does not
    // depend on the caller's argument.
    User& print(const QString& report = "FVDOKL01") {
        return user.start([this, report] { TISK_DOKLADU(books.unitOf(sold), sold, report, "UC", false); });
    }

    /// What the manager shows of a control, and closes.
    QString shows(const QString& control, bool checked = false) {
        print();
        // Read before the click, because the control goes with its window.
        const bool seen = checked ? user.isChecked(control) : user.isVisible(control);
        user.click("Skončit");
        return seen ? "ano" : "ne";
    }

    /// The certificate and password with which a PDF of the invoice is signed, or that it is not offered.
    QString signsWith() {
        // A note left by an earlier signature would otherwise be returned as the answer of a print
        // that signed nothing.
        if (fileExists("arguments.txt"))
            removeFile("arguments.txt");
        print().click("soubor").pick("sbtyp", "PDF");
        // The signature is looked for once the output is a PDF file. Without the control the
        // manager is closed here, since the next print opens another.
        if (!user.isVisible("podpis")) {
            user.click("Skončit");
            return "bez podpisu";
        }
        user.check("podpis").click("Tisk").picksFile(firm.path() + "/podepsana.pdf");
        // The note joins the script's third argument and the password read from its input:
        // firma.pfx with "heslo firmy" gives "-cfirma.pfx -pheslo firmy", and an empty password
        // leaves a bare "-p" at the end.
        return QString::fromUtf8(readBytes("arguments.txt"));
    }

    // Both the user's and the firm's fields are written on each call, so no certificate of an
    // earlier case survives. The user's own password is always emptied, which leaves the firm's as
    // the one password stored in the tables.
    static void storeCertificates(const QString& userFile, const QString& firmFile,
                                  const QString& firmPassword) {
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek(session().gaktjmeno, session().gfino);
        Record user = users.record();
        user.set(sylusk::pfxsb, userFile);
        // The secret goes into the record in memory, so it has to be set before the update that
        // writes the record.
        storeSecret(user, sylusk::pfxpw, "");
        users.update(user);
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(session().gfino);
        Record firm = firms.record();
        firm.set(symain::pfxsb, firmFile);
        storeSecret(firm, symain::pfxpw, firmPassword);
        firms.update(firm);
    }

    static void putVariant(const QString& modif, const QString& typ) {
        Cursor catalogue = openTable(syrepo::table, "report");
        // The same variant is put several times, first as L, then as R, and again for the
        // pictures. Seeking it first keeps one row in the catalogue and changes just its type.
        if (catalogue.seek("FVDOKL01", modif))
            catalogue.update({{syrepo::typ, typ}});
        else
            catalogue.insert({{syrepo::report, "FVDOKL01"},
                              {syrepo::modif, modif},
                              {syrepo::popis, "Štítky faktury"},
                              {syrepo::typ, typ}});
    }

    // Members are built in this order: the firm registers its modules and has its database before
    // the bookkeeper takes it. Moving books above firm would use a firm not yet built.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerReport, registerOutput}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sold;
};

// The firm's certificate as the administrator types it in the firm's particulars, the password never shown.
TEST_F(ManagerSwitches, TheCertificateTypedInTheFirmsParticularsSignsForAUserWithoutOne) {
    registerCodeLists(registry());
    // With nothing stored, the certificate that signs can come only from what is typed below.
    storeCertificates("", "", "");
    // The name is typed in small letters but expected in capitals at the signing program. On a
    // case-sensitive file system firma.pfx is another file, so one with the capital name is added.
    writeText("FIRMA.PFX", "certifikát");
    user.start([] { EdiMain(); }).page("Systémové informace");
    user.type("pfxsb", "firma.pfx").type("pfxpw", "heslo firmy").click("Uložit");
    EXPECT_EQ(signsWith(), "-cFIRMA.PFX -pheslo firmy");
}

// An administrator writes pfx.ini's password scrambled, as earlier versions did; the first signature seals it
// there, and the next one signs with it all the same.
TEST_F(ManagerSwitches, ThePasswordOfPfxIniIsSealedInItsPlaceWhenItFirstSigns) {
    storeCertificates("", "", "");
    // The first line holds the name, a tab and the scrambled password. The second is there to show
    // that sealing rewrites the password and leaves the rest alone.
    writeText("pfx.ini", "ini.pfx\t" + Koduj("heslo ze souboru") + "\r\nco dál\r\n");
    EXPECT_EQ(signsWith(), "-cini.pfx -pheslo ze souboru");
    // Splitting gives the certificate's line, "co dál" and an empty text after the last line
    // break, so three parts also prove that the final break was kept.
    const QStringList lines = readText("pfx.ini").split("\r\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_THAT(lines[0].toStdString(), testing::StartsWith("ini.pfx\t"));
    expectGivesNothingAway(lines[0].section(u'\t', 1), "heslo ze souboru");
    EXPECT_EQ(lines[1], "co dál");
    EXPECT_EQ(signsWith(), "-cini.pfx -pheslo ze souboru");
}

using PrintTablesSwitches = BooksTest;

TEST_F(ManagerSwitches, EachSwitchMakesItsDifferenceWhereTheUserSeesIt) {
    const QString folder = asFolder(session().gpathw);
    const QString labels = "band objcode=detail height=5000\n"
                           "field vpos=0 hpos=0 width=30000 height=2000 expr=\"doklad\"\n";
    // A photograph of noise, which no compression makes small.
    QByteArray noise = "P6\n800 800\n255\n";
    // The fixed seed gives the same noise on each run, so the size of the PDF does not vary by
    // chance.
    std::mt19937 random(7);
    // Three colour bytes for each of 800 × 800 points, 1 920 000 in all, as the header above
    // announces.
    for (int byte = 0; byte < 800 * 800 * 3; ++byte)
        noise.append(char(random() & 0xff));
    writeBytes("obrazek.ppm", noise);
    const QString picture = "band objcode=detail height=25000\n"
                            "picture vpos=0 width=20000 height=20000 picture=\"'" +
                            firm.path() + "/obrazek.ppm'\"\n";
    struct Case {
        const char* what;                ///< the switch
        std::function<void(bool)> set;   ///< as the firm's data holds it, on or off
        std::function<QString()> result; ///< what the user does, and what he sees of it
        // The texts that result must return after set(true) and after set(false).
        QString on, off;
    };
    const Case cases[]{
        {"DEFPRINT: straight to the default printer",
         [&](bool on) { firm.set("DEFPRINT", on, {.module = "SY"}); }, [&] { return shows("vychozi", true); },
         "ano", "ne"},
        {"UPRTISK: the layout may be edited", [&](bool on) { firm.set("UPRTISK", on, {.module = "SY"}); },
         [&] { return shows("uprava"); }, "ano", "ne"},
        {"TISKWAIT: a moment's notice after the output",
         [&](bool on) { firm.set("TISKWAIT", on ? 1 : 0, {.module = "SY"}); },
         [&] {
             // Notices add up over the test, so the difference is taken. After the run with the
             // switch on the count is 1; the run with it off starts from 1, ends at 1 and gives 0.
             const qsizetype before = user.notices().count("Moment, prosím ...");
             print().click("Skončit");
             return QString::number(user.notices().count("Moment, prosím ...") - before);
         },
         "1", "0"},
        {"OLDTISK: the older print manager prints",
         [&](bool on) { firm.set("OLDTISK", on, {.module = "SY"}); },
         [&] {
             print();
             // The cast gives null unless the older manager is in front. Then tisk8 is looked for
             // by name, and if neither is there the empty text matches neither expected value.
             const auto older = std::dynamic_pointer_cast<tisk>(Window::active());
             const QString seen = older ? older->variant() : Window::named<tisk8>("tisk8") ? "tisk8" : "";
             user.click("Skončit");
             return seen;
         },
         "FVDOKL01", "tisk8"},
        {"ULNEZSEND defined among the rights: the button that keeps mailed PDFs",
         [&](bool on) {
             Cursor rights = openTable(syprav::table, "pravo");
             // The right is there from the start, so "on" changes nothing and "off" removes it.
             // This case therefore works only with "on" run first.
             if (!on && rights.seek("SY", "", "ULNEZSEND", "L"))
                 rights.remove();
         },
         [&] { return shows("command2"); }, "ano", "ne"},
        {"TYP L of the catalogue: a label layout, printed from a chosen label",
         [&](bool on) {
             putVariant("FVDOKL05", on ? "L" : "R");
             // The .LBX file stays in the folder when the second run copies the .FRX beside it, so
             // the type in the catalogue is what makes the difference.
             if (on)
                 writeBytes(folder + "FVDOKL05.LBX", labels.toUtf8());
             else
                 copyFile(folder + "FVDOKL01.FRX", folder + "FVDOKL05.FRX");
         },
         [&] {
             print("FVDOKL05");
             const QString seen = user.isVisible("labelod") ? "od štítku" : "bez štítků";
             user.click("Skončit");
             return seen;
         },
         "od štítku", "bez štítků"},
        {"the firm's certificate signs for a user without one",
         [&](bool on) { storeCertificates("", on ? "firma.pfx" : "", "heslo firmy"); },
         [&] { return signsWith(); }, "-cfirma.pfx -pheslo firmy", "bez podpisu"},
        {"the firm's password goes with the user's certificate",
         [&](bool on) { storeCertificates("muj.pfx", "", on ? "heslo firmy" : ""); },
         [&] { return signsWith(); }, "-cmuj.pfx -pheslo firmy", "-cmuj.pfx -p"},
        {"pfx.ini names the certificate, and pfx1.ini only without it",
         [&](bool on) {
             storeCertificates("", "", "");
             // Written in both runs: with pfx.ini present it must be passed over, and without
             // pfx.ini it must be used.
             writeText("pfx1.ini", "jiny.pfx\t" + Koduj("jine heslo") + "\r\n");
             if (on)
                 writeText("pfx.ini", "ini.pfx\t" + Koduj("heslo ze souboru") + "\r\n");
             else if (fileExists("pfx.ini"))
                 removeFile("pfx.ini");
         },
         [&] { return signsWith(); }, "-cini.pfx -pheslo ze souboru", "-cjiny.pfx -pjine heslo"},
        {"IMGDPI: pictures of a PDF at a lower resolution",
         [&](bool on) {
             firm.set("IMGDPI", on ? 30 : 0, {.module = "SY"});
             putVariant("FVDOKL05", "R");
             // Replaces the invoice layout that the label case copied under this name. The type is
             // set to R just before, so that the variant is no longer a label.
             writeBytes(folder + "FVDOKL05.FRX", picture.toUtf8());
         },
         [&] {
             print("FVDOKL05")
                 .click("soubor")
                 .pick("sbtyp", "PDF")
                 .click("Tisk")
                 .picksFile(firm.path() + "/obrazek.pdf");
             return QFileInfo(firm.path() + "/obrazek.pdf").size() < 100'000 ? "malé" : "velké";
         },
         "malé", "velké"},
    };
    for (const Case& each : cases) {
        // Ending with "off" hands the next case a firm without the switch; OLDTISK left on would
        // put the older manager in front of the cases after it.
        for (const bool on : {true, false}) {
            each.set(on);
            EXPECT_EQ(each.result(), on ? each.on : each.off) << each.what << (on ? " on" : " off");
            // A manager left open by a result would still be there for the next print.
            EXPECT_FALSE(Window::named<tisk8>("tisk8")) << each.what;
        }
    }
}

/// The user who switched to the older print manager prints through it from then on, from the register too.
TEST(OlderManager, TakesEveryLaterPrintOfTheUserWhoSwitchedToIt) {
    TestShell shell;
    User& user = shell.logIn();
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.write("FV", {{"A1", 1, 100}});
    QStringList handed;
    // Notes the variant only when the older manager is in front, but closes the window either way.
    // Had the other manager come up, the list would be short of the two entries expected below.
    const auto older = [&] {
        if (const auto manager = std::dynamic_pointer_cast<tisk>(Window::active()))
            handed << manager->variant();
        user.click("Skončit");
    };

    user.choose("Prodej", "Faktury vydané").click("tisk");
    EXPECT_EQ(user.title(), "Správce tisku");
    user.click("Přepnout správce tisku");
    older();
    // Printed again from the register without switching, so the earlier choice alone must bring
    // the older manager.
    user.click("tisk");
    older();
    EXPECT_EQ(handed, QStringList(2, "FVDOKL01"));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Správce tisku")));
}

/// The level of account detail of the report that prints: the opener of the account names relates an analytic
/// account to the account of its first characters.
TEST_F(PrintTablesSwitches, TheLevelOfDetailNamesAnAccountByItsLeadingCharacters) {
    registerPrintTables(registry());
    Cursor turnover = makeScratchTable({FieldDefinition::parse("UCETNO", "C 9")});
    turnover.insert(turnover.newRecord().setValue("ucetno", "311100"));
    // The table now belongs to the work areas and is reached by its alias; the cursor moved from
    // is not used again.
    workAreas::add("obraty", std::move(turnover));
    const Selection selection("obraty");
    // Level 3 cuts 311100 to 311, whose name is "Odběratelé"; level 0 leaves no characters to look
    // up, so the name is empty.
    for (const auto& [level, name] : {std::pair{3, "Odběratelé"}, {0, ""}}) {
        // Set before the opener runs, and the names are closed at the end of the round so that the
        // next level opens them afresh.
        session()._urovendetailu = level;
        ASSERT_TRUE(Formula("OTEVRIUDTYPE()").evaluate().logical());
        EXPECT_EQ(Formula("tisktype.popis").evaluate().text().trimmed(), name) << level;
        ASSERT_TRUE(Formula("ZAVRITYPE()").evaluate().logical());
    }
}

/// Layouts print the home currency that the accounting unit of the printing unit keeps.
TEST_F(PrintTablesSwitches, TheHomeCurrencyIsThatOfTheAccountingUnit) {
    EXPECT_EQ(Formula("VratUcMenu()").evaluate().text(), "Kč ");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("UC", "01"));
    // Changed between two evaluations of the same formula, which shows that the currency is read
    // again at the second call and not remembered from the first.
    units.update({{syjedn::mena, "EUR"}});
    EXPECT_EQ(Formula("VratUcMenu()").evaluate().text(), "EUR");
}

} // namespace
} // namespace tavelorn
