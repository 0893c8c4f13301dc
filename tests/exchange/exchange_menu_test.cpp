#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "documents/saving/item_kind.h"
#include "exchange/files/frame.h"
#include "handles/obprtn.h"
#include "handles/sydeni.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

#include <set>

namespace tavelorn {
namespace {

/// Unit FV02 receives what FV01 sends, as a head office's unit would.
void receiveInTheSecondUnit(Bookkeeper& books) {
    books.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
    Cursor units = books.unit("FV").open(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    units.insert(Record(units.record())
                     .set({{syjedn::jednno, "02"},
                           {syjedn::export_, ""},
                           {syjedn::impkod, "FV"},
                           {syjedn::impno, "FV01"}}));
}

/// The export and the import as an administrator reaches them from the menu.
TEST(ExchangeMenu, SendsAndReceivesTheDocumentsOfAUnit) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());
    receiveInTheSecondUnit(books);
    const DocumentNumber invoice = books.write("FV", {{"A1", 3, 100}});
    const QString folder = shell.path() + "/PRENOSY/";
    makeFolder(folder);

    user.choose("Systém", "Přenosy dat", "Export dokladů…").picksFile(folder);
    // Named by the firm's code for exchange files, which this firm has not got, and its counter.
    const QString file = "PRENOSY\\E-001.EXP";
    user.sees("Byl vytvořen exportní soubor \n" + file).click("OK");
    user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
    EXPECT_EQ(firmRow()[symain::lastexp], 1);
    ASSERT_TRUE(fileExists(file));

    user.choose("Systém", "Přenosy dat", "Import dokladů…").picksFile(file);
    Cursor received = openHeaders(Unit(session().firm(), "FV", "02"));
    received.orderBy("exdoklad");
    ASSERT_TRUE(received.seek(invoice));
    EXPECT_EQ(received[sypohb::doklad].text().left(4), "FV02");
    EXPECT_EQ(received[sypohb::devcastka], books.header(invoice)[sypohb::devcastka]);
}

// A framed file that lost a document's line, or its end, on the way is refused whole and by its name, from
// the menu as from any other road.
TEST(ExchangeMenu, AFileMissingALineOrCutShortIsRefusedWhole) {
    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books(session().firm());
    receiveInTheSecondUnit(books);
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.write("FV", {{"A1", 2, 100}});
    makeFolder(shell.path() + "/PRENOSY/");
    user.choose("Systém", "Přenosy dat", "Export dokladů…").picksFile(shell.path() + "/PRENOSY/");
    user.sees("Byl vytvořen exportní soubor").click("OK").sees("odeslat e-mailem").click("Zrušit");
    const QByteArray sent = readBytes("PRENOSY\\E-001.EXP");

    QList<QByteArray> lines = sent.mid(frameLength).split('\n');
    const auto last = std::ranges::find_if(
        lines, [&](const QByteArray& line) { return line.contains(second.text().toLatin1()); });
    ASSERT_NE(last, lines.end());
    lines.erase(last);
    const QList<QByteArray> damaged{sent.left(frameLength) + lines.join('\n'), sent.left(sent.size() - 40)};
    Cursor received = openHeaders(Unit(session().firm(), "FV", "02"));
    const int rows = received.rowCount();
    for (const QByteArray& file : damaged) {
        writeBytes("PRENOSY\\POSKOZENY.EXP", file);
        user.choose("Systém", "Přenosy dat", "Import dokladů…").picksFile("PRENOSY\\POSKOZENY.EXP");
        user.sees("POSKOZENY.EXP je poškozený nebo neúplný: jeho délka nebo kontrolní součet nesouhlasí s "
                  "hlavičkou souboru. Nic z něj nebylo importováno.")
            .click("OK");
        EXPECT_EQ(received.rowCount(), rows);
    }
    // The file whole is taken.
    user.choose("Systém", "Přenosy dat", "Import dokladů…").picksFile("PRENOSY\\E-001.EXP");
    EXPECT_EQ(received.rowCount(), rows + 2);
    (void)first;
}

/// A clerk who may add or change no document anywhere finds the import of documents closed.
TEST(ExchangeMenu, ClosesTheImportOfDocumentsToWhoMayWriteNoDocument) {
    TestShell shell;
    std::set<QString> modules;
    for (const Record& unit : openTable("DATA\\SYJEDN00").all())
        modules.insert(unit[syjedn::modul].trimmed());
    Cursor rights = openTable("DATA\\SYPRIS00");
    for (const QString& module : modules) {
        for (const char* right : {"INS", "EDIT"})
            rights.insert({{sypris::jmeno, "_SPRAVCE"},
                           {sypris::modul, module},
                           {sypris::typ, "L"},
                           {sypris::pravo, right},
                           {sypris::val, ".F."}});
    }
    User& user = shell.logIn();
    EXPECT_THAT(user.menu("Systém", "Přenosy dat"),
                testing::AllOf(testing::Contains("(Import dokladů…)"), testing::Contains("Export dokladů…")));
    EXPECT_THROW(user.choose("Systém", "Přenosy dat", "Import dokladů…"), UserFailure);
}

TEST(ExchangeMenu, OffersTheVatReportsRequestsAndTheMail) {
    TestShell shell;
    User& user = shell.logIn();
    EXPECT_THAT(
        user.menu("Systém", "Přenosy dat"),
        testing::IsSupersetOf({"Export hlášení DPH…", "Import hlášení DPH…", "Export kontroly požadavků",
                               "Kontrola požadavků…", "Export požadavku pro objednávky…",
                               "Odeslat exporty e-mailem", "Načíst exporty z pošty"}));
    user.choose("Systém", "Přenosy dat", "Export hlášení DPH…")
        .type("UD0199999999\n")
        .sees("Doklad hlášení DPH nebyl nalezen.")
        .click("OK");
}

/// An installation with a mark journals a partner's change, packs it from the menu, and, as the other
/// installation would, applies the file, writes the confirmation and reads it back.
TEST(ExchangeMenu, SendsItsChangeJournalAndReadsTheConfirmation) {
    TestShell shell;
    writeText("tavelorn.ini", "<INSTALACE>02</INSTALACE>\n" + readText("tavelorn.ini"));
    User& user = shell.logIn();
    Bookkeeper(session().firm()).addPartner("BETA", {{obprtn::mesto, "Brno"}});
    const QString folder = shell.path() + "/PRENOSY/";
    makeFolder(folder);

    user.choose("Systém", "Přenosy dat", "Export deníku změn…").picksFile(folder);
    // Named by the main export setting's prefix and its counter of journal files.
    const QString file = "PRENOSY\\EXP0001.EXD";
    user.sees("Byl vytvořen exportní soubor \n" + file).click("OK");
    user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
    ASSERT_TRUE(fileExists(file));

    user.choose("Systém", "Přenosy dat", "Import deníku změn…").picksFile(file);
    user.sees("Bylo vytvořeno potvrzení importu \nPRENOSY\\EXP0001.EXR").click("OK");
    user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");

    user.choose("Systém", "Přenosy dat", "Import potvrzení…").picksFile("PRENOSY\\EXP0001.EXR");
    const std::vector<Record> journal = session().firm().open(sydeni::table.inSet("00")).all().records();
    ASSERT_FALSE(journal.empty());
    for (const Record& entry : journal) {
        EXPECT_EQ(entry[sydeni::soubor], "OBPRTN01");
        EXPECT_EQ(entry[sydeni::typ], "2") << "the new partner is confirmed";
    }
}

} // namespace
} // namespace tavelorn
