// The archiving and restoring windows as their callers make them, and the restore command's end: what each
// window shows and refuses, the name that an archive gets from its day and its firm, and the question that
// restored firm data bring.

#include "codelists/module.h"
#include "core/context/session.h"
#include "handles/symain.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/user.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

class ArchiveWindows : public testing::Test {
protected:
    ArchiveWindows() { Clock::set(DateTime(Date(2024, 1, 31), 0)); }
    ~ArchiveWindows() override { Clock::set({}); }

    /// The archiving window on a folder, as the archive command makes and shows it.
    void showArchiver(const QString& source, const QString& target = {}) {
        user.start([source, target] {
            Window::from(registry().create("komprese", {Value(source), Value(target)}))->show();
        });
    }
    void showRestorer() {
        user.start([] { Window::from(registry().create("dekomprese", {Value(""), Value("")}))->show(); });
    }
    void addFirm(int fino, const QString& folder, const QString& name) const {
        openTable(symain::table)
            .insert({{symain::fino, fino}, {symain::pathf, folder}, {symain::nazev, name}});
    }
    static bool isShut(User& user, const QString& control) {
        return !user.isEnabled(control) || user.isReadOnly(control);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerMaintenance}};
    WorkFolder work;
    User user;
};

// The source and target folders are shown, not typed; the level starts at 6 and takes 0 to 9; the source
// chooser is there only for a window made without a source; "Archivovat" and "Zavřít" have their access keys
// A and Z, and "Zavřít" closes the window.
TEST_F(ArchiveWindows, TheArchiverShowsItsFoldersAndALevelFromNoughtToNine) {
    user.start([] { registry().call("ARCHIVUJ"); });
    ASSERT_EQ(user.title(), "Archivace dat");
    EXPECT_EQ(user.text("zdroj"), "DATA\\");
    EXPECT_TRUE(isShut(user, "zdroj"));
    EXPECT_TRUE(isShut(user, "cil"));
    EXPECT_TRUE(isShut(user, "hlas"));
    EXPECT_EQ(user.text("level"), "6");
    EXPECT_TRUE(user.isVisible("seldir"));
    EXPECT_FALSE(user.isVisible("seldata"));
    EXPECT_TRUE(user.isVisible("Archivovat"));
    EXPECT_THAT(user.accessKeys(),
                testing::IsSupersetOf(AccessKeyList{{QChar('a'), "Archivovat"}, {QChar('z'), "Zavřít"}}));
    user.type("level", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "level");
    user.type("level", "9").press("TAB");
    EXPECT_EQ(user.text("level"), "9");
    user.click("Zavřít");
    EXPECT_THAT(user.windows(), Not(Contains(QString("Archivace dat"))));
}

// Made without a source where the user has no firm folder either, the window offers the source chooser and
// refuses to archive nothing, staying open.
TEST_F(ArchiveWindows, WithoutASourceTheArchiverAsksForOneAndStays) {
    session().gpathf = "";
    showArchiver("");
    ASSERT_EQ(user.title(), "Archivace dat");
    EXPECT_EQ(user.text("zdroj"), "");
    EXPECT_TRUE(user.isVisible("seldata"));
    user.click("Archivovat").sees("Vyberte zálohovaná data.").click("OK");
    EXPECT_EQ(user.title(), "Archivace dat");
}

// The archive is named "AR" and the day (31.1.2024: AR240131) and takes the number of the firm whose data
// folder is a piece of the source folder, the first such row of the firm table: three digits, four above
// 999, 000 for a folder of no firm. DATA\F2\ holds DATA\, firm 1's folder, which comes first.
TEST_F(ArchiveWindows, TheArchiveIsNamedAfterItsDayAndTheFirmOfItsFolder) {
    const QString branch = work.path() + "POBOCKA/";
    const QString loose = work.path() + "VOLNA/";
    for (const QString& folder : {branch, loose, QString("DATA\\F2\\")}) {
        makeFolder(folder);
        writeBytes(folder + "POZNAMKA.TXT", "note");
    }
    addFirm(1234, branch, "Pobočka Brno");
    addFirm(7, "DATA\\F2\\", "Druhá s.r.o.");
    const struct {
        QString source;
        QString name;
    } cases[]{{"DATA\\", "AR240131.001"},
              {branch, "AR240131.1234"},
              {loose, "AR240131.000"},
              {"DATA\\F2\\", "AR240131.001"}};
    for (const auto& [source, name] : cases) {
        SCOPED_TRACE(source.toStdString());
        const QString target = work.path() + "CIL" + QString::number(&source - &cases[0].source) + "/";
        makeFolder(target);
        showArchiver(source);
        user.click("seldir").picksFile(target).click("Archivovat");
        EXPECT_THAT(listFiles(target), testing::ElementsAre(name));
        EXPECT_THAT(user.windows(), Not(Contains(QString("Archivace dat"))));
    }

    // A name given by the caller stands for the day's, the folder before it is the target.
    const QString given = work.path() + "ZADANY/";
    makeFolder(given);
    showArchiver("DATA\\", given + "ZALOHA");
    user.click("Archivovat");
    EXPECT_THAT(listFiles(given), testing::ElementsAre("ZALOHA.001"));
}

// The archive holds the files that lie in the folder, backups (.BAK in any case) and subfolders
// left out; an empty folder gives an archive of no bytes.
TEST_F(ArchiveWindows, TheArchiveHoldsTheFolderFilesAlone) {
    const QString source = work.path() + "ZDROJ/";
    const QString empty = work.path() + "PRAZDNA/";
    makeFolder(source);
    makeFolder(empty);
    makeFolder(source + "VNORENA");
    writeBytes(source + "FAKTURY.DBF", "faktury");
    writeBytes(source + "POZNAMKA.TXT", "");
    writeBytes(source + "STARY.BAK", "x");
    writeBytes(source + "Zaloha.Bak", "x");
    writeBytes(source + "VNORENA/X.TXT", "x");
    for (const QString& folder : {source, empty}) {
        const QString target = work.path() + "CIL" + QString::number(folder == empty) + "/";
        makeFolder(target);
        showArchiver(folder);
        user.click("seldir").picksFile(target).click("Archivovat");
    }

    const QString restored = work.path() + "OBNOVA/";
    makeFolder(restored);
    EXPECT_TRUE(archive::readEntries(work.path() + "CIL0/AR240131.000", restored).isComplete());
    EXPECT_THAT(listFiles(restored), testing::UnorderedElementsAre("FAKTURY.DBF", "POZNAMKA.TXT"));
    EXPECT_EQ(readBytes(restored + "FAKTURY.DBF"), "faktury");
    EXPECT_EQ(readBytes(work.path() + "CIL1/AR240131.000"), "");
}

// Given a target folder that exists, the archive command archives the open firm there at once; given one
// that does not, it shows the window as without one.
TEST_F(ArchiveWindows, TheArchiveCommandGivenATargetFolderArchivesAtOnce) {
    const QString target = work.path() + "HNED/";
    makeFolder(target);
    user.start([target] { registry().call("ARCHIVUJ", {Value(""), Value(target)}); });
    EXPECT_THAT(listFiles(target), testing::ElementsAre("AR240131.001"));
    EXPECT_THAT(user.windows(), Not(Contains(QString("Archivace dat"))));

    user.start([this] { registry().call("ARCHIVUJ", {Value(""), Value(work.path() + "NENI/")}); });
    ASSERT_EQ(user.title(), "Archivace dat");
    EXPECT_EQ(user.text("zdroj"), "DATA\\");
    user.click("Zavřít");
    EXPECT_FALSE(folderExists(work.path() + "NENI/"));
}

// Nothing chosen, the restorer refuses and stays; the chosen archive is shown, not typed; "Obnovit" and
// "Zavřít" have their access keys O and Z. An archive of no
// bytes empties the target folder and restores nothing.
TEST_F(ArchiveWindows, TheRestorerAsksForAnArchiveAndAnEmptyOneEmptiesTheTarget) {
    makeFolder("DOCDATA");
    for (const char* file : {"A.TXT", "B.DBF", "YKSYSTEM.TXT"})
        writeBytes(QString("DOCDATA\\") + file, "an earlier restore");
    showRestorer();
    ASSERT_EQ(user.title(), "Obnova archívu");
    EXPECT_TRUE(isShut(user, "cil"));
    EXPECT_TRUE(isShut(user, "hlas"));
    EXPECT_THAT(user.accessKeys(),
                testing::IsSupersetOf(AccessKeyList{{QChar('o'), "Obnovit"}, {QChar('z'), "Zavřít"}}));
    user.click("Obnovit").sees("Zadejte zdroj zálohy.").click("OK");
    EXPECT_EQ(user.title(), "Obnova archívu");

    const QString empty = work.path() + "AR240131.001";
    writeBytes(empty, "");
    user.click("seldir").picksFile(empty);
    EXPECT_EQ(user.text("cil"), empty);
    user.click("Obnovit");
    EXPECT_THAT(listFiles("DOCDATA\\"), IsEmpty());
    EXPECT_THAT(user.windows(), Not(Contains(QString("Obnova archívu"))));
}

// By hand: an archive of three entries, the middle one's stream five bytes of "X", which no zlib stream
// begins with (an incorrect header, the library's -3). The restorer writes A.TXT and C.TXT, leaves B.TXT
// unwritten with the notice "Komprese souboru DOCDATA\B.TXT se nezdařila" and the code right-aligned in ten;
// a file in a subfolder of the target stays where it was.
TEST_F(ArchiveWindows, ADamagedEntryIsToldWithItsCodeAndTheRestIsRestored) {
    const auto entry = [](const QByteArray& name, const QByteArray& stream) {
        const qint64 length = stream.size();
        QByteArray bytes = name + '\0';
        for (qint64 power : {255LL * 255 * 255 * 255, 255LL * 255 * 255, 255LL * 255, 255LL, 1LL})
            bytes += char((length / power) % 255);
        return bytes + stream;
    };
    const auto zlibStream = [](const QByteArray& content) { return qCompress(content).mid(4); };
    const QString archive = work.path() + "AR240131.001";
    writeBytes(archive, entry("A.TXT", zlibStream("první")) + entry("B.TXT", "XXXXX") +
                            entry("C.TXT", zlibStream("třetí")));
    makeFolder("DOCDATA\\PODSLOZKA");
    writeBytes("DOCDATA\\PODSLOZKA\\ZUSTANE.TXT", "z dřívějška");
    writeBytes("DOCDATA\\STARY.TXT", "z dřívějška");

    showRestorer();
    user.click("seldir").picksFile(archive).click("Obnovit");

    EXPECT_THAT(user.notices(), Contains(QString("Komprese souboru DOCDATA\\B.TXT se nezdařila         -3")));
    EXPECT_THAT(listFiles("DOCDATA\\"), testing::UnorderedElementsAre("A.TXT", "C.TXT"));
    EXPECT_EQ(readBytes("DOCDATA\\A.TXT"), QString("první").toUtf8());
    EXPECT_EQ(readBytes("DOCDATA\\C.TXT"), QString("třetí").toUtf8());
    EXPECT_TRUE(fileExists("DOCDATA\\PODSLOZKA\\ZUSTANE.TXT"));
}

/// Restored data that hold a firm, not put in place of one.
class RestoredFirm : public ArchiveWindows {
protected:
    void restoreCommand() {
        user.start([] { registry().call("ROZBALARCH"); });
        user.type("jmeno", "Správce").type("heslo", "trimola").click("Ověřit");
        ASSERT_EQ(user.title(), "Obnova archívu");
    }
    /// Archives the firm and restores it, kept as the archive firm.
    void restoreTheFirm() {
        const QString target = work.path() + "CIL/";
        makeFolder(target);
        showArchiver("DATA\\");
        user.click("seldir").picksFile(target).click("Archivovat");
        const QString archive = target + "AR240131.001";
        ASSERT_TRUE(fileExists(archive));
        restoreCommand();
        user.click("seldir").picksFile(archive).click("Obnovit");
        user.sees("Chcete jimi nahradit").click("Zrušit");
        ASSERT_TRUE(user.isAsked(""));
        user.click("OK");
        ASSERT_TRUE(fileExists("DOCDATA\\YKSYSTEM.DBC") || fileExists("DOCDATA\\YKSYSTEM.DBS"));
    }
};

// A firm named ARCHIVY is the archive firm already: a restore not put in place of a firm registers no other.
TEST_F(RestoredFirm, AFirmNamedArchivyIsTheArchiveFirmAlready) {
    addFirm(8, "ARCHIVY\\", "ARCHIVY");
    const int firms = openTable(symain::table).rowCount();
    restoreTheFirm();
    EXPECT_EQ(openTable(symain::table).rowCount(), firms);
}

// The restore command asks whether restored firm data are to replace a firm's even when its window is closed
// without a restore, for the data that the earlier restore left.
TEST_F(RestoredFirm, ClosingTheRestorerStillOffersTheDataAnEarlierRestoreLeft) {
    restoreTheFirm();
    const int firms = openTable(symain::table).rowCount();
    restoreCommand();
    user.click("Zavřít");
    ASSERT_TRUE(user.isAsked("Chcete jimi nahradit"));
    user.click("Zrušit");
    ASSERT_TRUE(user.isAsked(""));
    user.click("OK");
    EXPECT_EQ(openTable(symain::table).rowCount(), firms);
}

} // namespace
} // namespace tavelorn
