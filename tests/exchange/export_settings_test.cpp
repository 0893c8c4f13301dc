/*
 * Drives the selective export through the menu, the list and the editor as a user would, then
 * checks the stored rows and the files on disk. The fixture stores a setting with its counter at 6
 * and three documents before the menu starts; a test that needs other fields changes the row
 * before it opens the list. An export takes the next number, writes the file, tells of it and,
 * where the setting asks for it, offers a mail or runs a command. Routines registered by name
 * record what the export hands over or leaves behind. The last test turns to the exchange settings
 * of code lists, whose key can be edited but must stay unique.
 */
#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "exchange/module.h"
#include "exchange/settings/selective_export.h"
#include "handles/syexci.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/code_page.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <QDir>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// Four digits are a least width, not a limit: 7 becomes 0007, while 12345 keeps its five digits.
// The blanks that fill up a stored prefix are dropped, so "EXP       " gives EXP0007.TXT, and an
// empty prefix leaves the number alone in front.
TEST(ExportFileNames, AreThePrefixTheNumberInFourDigitsAndTheExtension) {
    const struct {
        const char *prefix, *extension;
        qint64 number;
        const char* name;
    } cases[] = {
        {"FA", "EXP", 7, "FA0007.EXP"},
        {"EXP       ", "TXT", 7, "EXP0007.TXT"},
        {"", "EXP", 12, "0012.EXP"},
        {"FA", "EXP", 12345, "FA12345.EXP"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(exportFileName(each.prefix, each.number, each.extension), each.name);
}

/// A firm whose administrator has the menu bar before them, with a setting that exports the issued invoices.
struct ExportSettings : testing::Test {
    ExportSettings() {
        settings().insert({{syuexp::expkod, "FAKTURY"},
                           {syuexp::exppodm, "LEFT(DOKLAD, 2) == 'FV'"},
                           {syuexp::expadr, "EXPORTY\\"},
                           {syuexp::expident, 6_d},
                           {syuexp::exppred, "FA"},
                           {syuexp::expprip, "EXP"}});
        WriteContext asStored;
        asStored.servisni_stav = true;
        Cursor headers = books().open(sypohb::table);
        // Two invoices meet the setting's condition on the first two letters of DOKLAD; the DL
        // document does not.
        for (const DocumentNumber& number :
             {DocumentNumber("FV", "01", 1), DocumentNumber("DL", "01", 1), DocumentNumber("FV", "01", 2)})
            headers.insert({{sypohb::doklad, number}}, asStored);
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    Unit books() const { return Unit(firm.database(), Sets{.documents = "01"}); }
    Cursor settings() const { return books().open(syuexp::table, "expkod"); }
    // Reads the row through a new cursor, so a test sees what is stored and not what a box shows.
    // The result of seek() is not checked: the code must be that of a stored setting.
    Record setting(const QString& code) const {
        Cursor table = settings();
        table.seek(code);
        return table.record();
    }
    User& openSettings() { return user.choose("Systém", "Přenosy dat", "Nastavení výběrového exportu"); }

    /// Runs the export of the setting FAKTURY and answers the file that it tells of.
    void runInvoices(const QString& file) {
        // Row 0 is FAKTURY because the list is sorted by code, ahead of MAINEXPORT. The list must
        // be open already, and a question about mailing is left for the caller to answer.
        user.pickRow("polozky", 0).click("Exportovat");
        user.sees("Byl vytvořen exportní soubor \n" + file).click("OK");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerExchange}};
    // Filled by the routine of the post-export test, one entry for each time the command runs.
    QStringList exports;
    User user;
};

TEST_F(ExportSettings, AreAddedThroughTheirEditorAndRefusedWithoutConditionOrCode) {
    // The code is filled in and the condition is not, so the refusal must put the focus on
    // exppodm. The next step turns this round and expects it on expkod.
    openSettings().click("Nový").type("expkod", "sklad").type("popis", "Sklady pobočce");
    user.click("Uložit").sees("Není vyplněn").click("OK");
    EXPECT_EQ(user.focus(), "exppodm");
    user.type("exppodm", "LEFT(DOKLAD, 2) == 'DL'")
        .type("expkod", "")
        .click("Uložit")
        .sees("Není vyplněn")
        .click("OK");
    EXPECT_EQ(user.focus(), "expkod");
    // Typed small, the code still collides with the stored FAKTURY, as the box turns it into
    // capitals.
    user.type("expkod", "faktury").click("Uložit").sees("již existuje").click("OK");
    user.type("expkod", "sklad").type("exppred", "sk").type("expprip", "exp").type("expident", "41");
    QDir().mkpath("POBOCKA");
    user.click("...").picksFile(QDir::current().absoluteFilePath("POBOCKA")).check("expzip").click("Uložit");

    const Record added = setting("SKLAD");
    EXPECT_EQ(added[syuexp::exppred], "SK");
    EXPECT_EQ(added[syuexp::expprip], "EXP");
    EXPECT_EQ(added[syuexp::expident], 41_d);
    // Either separator may end the path; what matters is that one does, since the file name is put
    // right behind the folder.
    EXPECT_TRUE(QString(added[syuexp::expadr]).contains(QRegularExpression("POBOCKA[\\\\/]$")))
        << added[syuexp::expadr];
    EXPECT_TRUE(added[syuexp::expzip]);
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("FAKTURY", "MAINEXPORT", "SKLAD"));

    user.click("Opravit").click("...").picksFile("").click("Uložit");
    EXPECT_EQ(setting("SKLAD")[syuexp::expadr], "") << "cancelling the folder dialog empties the folder";
}

TEST_F(ExportSettings, MainExportCannotLoseItsCondition) {
    // Row 1 is MAINEXPORT, which a new firm already has. The refused save must leave its stored
    // condition .T. as it was.
    openSettings().pickRow("polozky", 1).click("Opravit").type("exppodm", "").click("Uložit");
    user.sees("Není vyplněn").click("OK");
    EXPECT_EQ(setting("MAINEXPORT")[syuexp::exppodm], ".T.");
}

TEST_F(ExportSettings, EachRunTakesTheNextNumber) {
    // From 6 the counter goes to 7 and then 8. The list stays open between the runs, so the second
    // must not reuse the number that the first one took.
    QDir().mkpath(firm.path() + "/EXPORTY");
    openSettings();
    runInvoices("EXPORTY\\FA0007.EXP");
    runInvoices("EXPORTY\\FA0008.EXP");
    EXPECT_EQ(setting("FAKTURY")[syuexp::expident], 8_d);
    EXPECT_TRUE(fileExists("EXPORTY\\FA0007.EXP") && fileExists("EXPORTY\\FA0008.EXP"));
}

TEST_F(ExportSettings, TheFileIsMailedToTheRecipientOnlyWhenTheUserAgrees) {
    Cursor row = settings();
    row.seek(QString("FAKTURY"));
    row.update({{syuexp::expemail, "ucetni@pobocka.cz"}, {syuexp::expzip, true}});
    QDir().mkpath(firm.path() + "/EXPORTY");
    std::vector<std::vector<Value>> mails;
    // Keeps the arguments of each call in place of sending a mail, and answers true. It refers to
    // the local mails, so it may be called only while this test runs.
    registry().routine("TVOREMAIL", [&](std::span<Value> arguments) {
        mails.emplace_back(arguments.begin(), arguments.end());
        return Value(true);
    });
    openSettings();
    runInvoices("EXPORTY\\FA0007.EXP");
    // The question comes after the file is written: refusing it stops the mail but keeps the file
    // and its number, so the next run is 8.
    user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
    EXPECT_TRUE(fileExists("EXPORTY\\FA0007.EXP"));
    EXPECT_TRUE(mails.empty());

    runInvoices("EXPORTY\\FA0008.EXP");
    user.sees("Chcete soubor odeslat e-mailem?").click("OK");
    ASSERT_EQ(mails.size(), 1u);
    // The first two arguments name the file without its folder, while the fourth carries the path
    // under which it was written.
    EXPECT_EQ(mails[0][0].text(), "Export dat FA0008.EXP");
    EXPECT_EQ(mails[0][1].text(), "Export dat FA0008.EXP");
    EXPECT_EQ(mails[0][2].text(), "ucetni@pobocka.cz");
    EXPECT_EQ(mails[0][3].text(), "EXPORTY\\FA0008.EXP");
    EXPECT_TRUE(mails[0][6].logical()) << "zipped";
}

TEST_F(ExportSettings, PostExportCommandRunsAfterTheFileIsWritten) {
    Cursor row = settings();
    row.seek(QString("FAKTURY"));
    row.update({{syuexp::expcisl, true}, {syuexp::exppostfce, "POTVRDEXPORT()"}});
    QDir().mkpath(firm.path() + "/EXPORTY");
    // The routine reads the file at the moment it is called, so a command run before the writing
    // would have no content to keep.
    registry().routine("POTVRDEXPORT",
                       [this] { exports.push_back(decode(readBytes("EXPORTY\\FA0007.EXP"))); });
    openSettings();
    runInvoices("EXPORTY\\FA0007.EXP");
    // The code lists of a new firm send their rows behind the documents.
    ASSERT_EQ(exports.size(), 1);
    EXPECT_FALSE(exports[0].isEmpty());
}

TEST_F(ExportSettings, CodeListSettingsKeepTheirKeyEditableButUnique) {
    // A new firm starts with the goods, work items and partners: OBPRTN01, SKCISL01, VKCISL01.
    Cursor rows = books().open(syexci::table, "soubor");
    // Row 1 is SKCISL01, second in the order of the names. Renaming it to OBPRTN01 is refused
    // because that row exists; SKCSCI01 is free.
    user.choose("Systém", "Přenosy dat", "Nastavení exportu číselníků")
        .pickRow("polozky", 1)
        .click("Opravit");
    user.type("soubor", "obprtn01").click("Uložit").sees("již existuje").click("OK");
    user.type("soubor", "skcsci01").pick("exportovat", "Jen nové záznamy").type("exppodm", "!EMPTY(KOD)");
    user.click("Uložit");
    ASSERT_TRUE(rows.seek(QString("SKCSCI01")));
    EXPECT_EQ(rows[syexci::exportovat], "N");
    EXPECT_EQ(rows[syexci::exppodm], "!EMPTY(KOD)");
    // The old key is gone, so the row was renamed and no second one was added.
    EXPECT_FALSE(rows.seek(QString("SKCISL01")));
}

} // namespace
} // namespace tavelorn
