/*
 * Works the archive, restore and parameter commands through the menu and checks what they leave on
 * disk and in the tables. The usual path archives the open firm from DATA into the work folder,
 * then changes either the live data or the archive's bytes, and restores into DOCDATA. The
 * restored data are then either put in place of a firm or kept as the firm ARCHIV. The tests share
 * a fixed clock, on which the archive's name depends. The last ones put shell scripts in place of
 * the built-in archiver and edit the settings that choose it.
 */
#include "codelists/module.h"
#include "core/access/known_users.h"
#include "core/access/secrets.h"
#include "core/context/session.h"
#include "handles/skjelo.h"
#include "handles/syarch.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/archive/volumes.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/temporary_folder.h"
#include "support/user.h"
#include "ui/menus/menus.h"

#include <QFile>
#include <QScopeGuard>
#include <QTcpServer>

#include <sys/stat.h>

#include <functional>
#include <thread>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ArchiveCommands : public testing::Test {
protected:
    ArchiveCommands() {
        // The day is part of the archive's name: 31.1.2024 gives AR240131, which archiveFirm() and
        // several tests spell out.
        Clock::set(DateTime(Date(2024, 1, 31), 0));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    // The clock is set for the whole process, so it is given back for the tests that run after
    // this one.
    ~ArchiveCommands() override { Clock::set({}); }

    // Answers the question for a name and password with the administrator's, even in the tests
    // where the session belongs to NOVAKOVA.
    User& confirm() { return user.type("jmeno", "Správce").type("heslo", "trimola").click("Ověřit"); }
    // The status "V" in the administrator's row is what the swap asks for: without it the swap is
    // refused, with it the swap goes on to the password.
    static void holdExclusively(bool held) {
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek("_SPRAVCE", 1);
        users.update({{sylusk::status, held ? "V" : ""}});
    }
    // Opens the table anew at each call, so it also reads the right data after a swap. The tests
    // store ZA or ZB here as a mark that tells the live data from the archived.
    static QStringList locations() { return column(Database::at("DATA\\").open("SKJELO01"), "LOKACE"); }

    /// Archives the firm through the menu into the work folder.
    QString archiveFirm() {
        user.choose("Správa", "Údržba", "Archivace dat…").click("Vybrat");
        confirm();
        EXPECT_EQ(user.title(), "Archivace dat");
        user.click("seldir").picksFile(work.path());
        // The picture comes before the click, because the window closes once the archiving has
        // run.
        user.pictureOfWindow(inRunFolder("archivace.png")).click("Archivovat");
        // Firm 1 gives the ending .001. The path is returned whether or not a file was written,
        // which the test with failing targets relies on.
        return work.path() + "AR240131.001";
    }
    /// Restores through the menu; `meanwhile` runs between the choice of the archive and "Obnovit".
    void restore(const QString& archive, const std::function<void()>& meanwhile = {}) {
        user.choose("Správa", "Údržba", "Obnova archivu…");
        confirm();
        EXPECT_EQ(user.title(), "Obnova archívu");
        user.click("seldir").picksFile(archive);
        // The archive has to exist when it is picked, but it may be gone when it is read; a
        // `meanwhile` that removes it here reaches the failure of the reading itself.
        if (meanwhile)
            meanwhile();
        user.pictureOfWindow(inRunFolder("obnova.png")).click("Obnovit");
    }
    /// An archive of these files, as the archiver writes it.
    QString archiveOf(const QString& name, const std::vector<std::pair<QString, QByteArray>>& files) {
        const QString path = work.path() + name;
        FileStream made(path, FileStream::Mode::Write);
        for (const auto& [file, content] : files) {
            // One scratch file, VSTUP, is overwritten for each entry in turn; the entry carries
            // the name `file`, not the scratch file's.
            writeBytes(work.path() + "VSTUP", content);
            archive::appendEntry(made, file, work.path() + "VSTUP", 6);
        }
        return path;
    }

    // Members are made in this order and destroyed in reverse, so the firm is there before the
    // work folder and the user, and outlasts both.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerMaintenance}};
    WorkFolder work;
    User user;
};

TEST_F(ArchiveCommands, PutARestoredArchiveOnlyInPlaceOfAFirmTheUserHoldsAlone) {
    Database::at("DATA\\").open("SKJELO01").insert({{skjelo::lokace, "ZA"}});
    const QString archive = archiveFirm();
    ASSERT_TRUE(fileExists(archive));
    // ZA was stored before the archive was made and ZB after it, so data without ZB can only have
    // come from the archive.
    Database::at("DATA\\").open("SKJELO01").insert({{skjelo::lokace, "ZB"}});

    restore(archive);
    user.sees("Chcete jimi nahradit").click("OK").click("Vybrat").sees("výhradním režimu").click("OK");
    EXPECT_TRUE(locations().contains("ZB"));

    // Nothing but the exclusive use differs from the refused attempt above.
    holdExclusively(true);
    restore(archive);
    user.sees("Chcete jimi nahradit").click("OK").click("Vybrat");
    confirm().sees("byla nahrazena").click("OK");
    EXPECT_TRUE(locations().contains("ZA"));
    EXPECT_FALSE(locations().contains("ZB"));
    // The swap exchanges the two sets of data: the replaced ones, ZB among them, lie in DOCDATA
    // afterwards and are not lost.
    EXPECT_TRUE(column(Database::at("DOCDATA\\").open("SKJELO01"), "LOKACE").contains("ZB"));
}

TEST_F(ArchiveCommands, ArchiveTheOpenFirmWithoutAChoiceAsTheShutdownAsks) {
    // Called without arguments, the command takes the open firm's folder as its source, so neither
    // the choice of a firm nor the password comes before the window.
    user.start([] { registry().call("ARCHIVUJ"); });
    EXPECT_EQ(user.title(), "Archivace dat");
    EXPECT_EQ(user.text("zdroj"), "DATA\\");
    user.click("seldir").picksFile(work.path()).click("Archivovat");
    EXPECT_TRUE(fileExists(work.path() + "AR240131.001"));
}

// A target that cannot take the archive is told of by the file and why, and the window closes as after any
// run.
TEST_F(ArchiveCommands, TellWhyTheArchiveCannotBeWrittenToItsTarget) {
    const QString target = work.path() + "AR240131.001";
    const std::function<void()> targets[]{
        // The device /dev/full can be opened, but each write to it fails for want of space, so the
        // failure comes from the writing and not from the opening.
        [&] { ASSERT_TRUE(QFile::link("/dev/full", resolvePath(target))); }, // a medium that fills meanwhile
        [&] { makeFolder(target); },                                         // a name the target holds
    };
    for (const auto& make : targets) {
        make();
        archiveFirm();
        user.sees("Archiv se nepodařilo uložit. Nelze zapsat " + target + ": ").click("OK");
        EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Archivace dat")));
        // Both cases use the same name, so each has to clear it for the next: the folder goes
        // here, the link in the line below.
        if (folderExists(target))
            removeFolder(target);
        removeFile(target);
    }
}

TEST_F(ArchiveCommands, NeverPutAnIncompleteRestoreInPlaceOfAFirm) {
    // The note is 35 characters repeated 40 times, 1400 bytes; even compressed it is long enough
    // to have the byte that is damaged below.
    writeBytes("DATA\\POZNAMKA.TXT", QByteArray("a note that the archive will carry ").repeated(40));
    const QString archive = archiveFirm();
    QByteArray bytes = readBytes(archive);
    const qsizetype entry = bytes.indexOf(QByteArray("POZNAMKA.TXT") + '\0');
    ASSERT_GE(entry, 0);
    // An entry is its name, a zero byte, five bytes of length and the compressed stream. The name
    // takes 12 + 1 = 13 bytes, so 13 + 5 + 10 is the eleventh byte of the stream. The XOR is sure
    // to change it, while the name and length stay whole: the archive can still be read to its end
    // and this one entry alone fails.
    bytes[entry + 13 + 5 + 10] = char(bytes[entry + 13 + 5 + 10] ^ 0x5A);
    writeBytes(archive, bytes);
    Database::at("DATA\\").open("SKJELO01").insert({{skjelo::lokace, "ZB"}});

    // With exclusive use held, the refusal can only come from the incomplete restore.
    holdExclusively(true);
    restore(archive);
    user.sees("Chcete jimi nahradit").click("OK").click("Vybrat").sees("neobnovil celý").click("OK");
    // ZB was added after the archive was made, so its presence shows that the firm's data were not
    // exchanged.
    EXPECT_TRUE(locations().contains("ZB"));
    EXPECT_FALSE(fileExists("DOCDATA\\POZNAMKA.TXT"));
}

// Data that an earlier restore left in DOCDATA are offered again when the restorer is closed without a
// restore, to the user they were handed to alone, and are put in place of no firm when they did not restore
// whole: another user would take them over with the firm ARCHIV without ever having had the archive.
TEST_F(ArchiveCommands, OfferWhatAnEarlierRestoreLeftOnlyToItsRestorerAndOnlyWhole) {
    writeBytes("DATA\\POZNAMKA.TXT", QByteArray("a note that the archive will carry ").repeated(40));
    const QString archive = archiveFirm();
    QByteArray bytes = readBytes(archive);
    const qsizetype entry = bytes.indexOf(QByteArray("POZNAMKA.TXT") + '\0');
    ASSERT_GE(entry, 0);
    bytes[entry + 13 + 5 + 10] = char(bytes[entry + 13 + 5 + 10] ^ 0x5A);
    writeBytes(archive, bytes);
    Database::at("DATA\\").open("SKJELO01").insert({{skjelo::lokace, "ZB"}});
    // Declining the swap leaves the incomplete data in DOCDATA, which is what the next two visits
    // to the restorer find.
    restore(archive);
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("jen vy").click("OK");

    holdExclusively(true);
    user.choose("Správa", "Údržba", "Obnova archivu…");
    confirm().click("Zavřít");
    user.sees("Chcete jimi nahradit").click("OK").click("Vybrat").sees("neobnovil celý").click("OK");
    EXPECT_TRUE(locations().contains("ZB"));

    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek("_SPRAVCE", 1));
    // The copy keeps the administrator's other fields, so the two users differ in name and
    // password and not in rights.
    users.insert(Record(users.record())
                     .set({{sylusk::jmeno, "NOVAKOVA"},
                           {sylusk::uzjmeno, "novakova"},
                           {sylusk::heslo, hashPassword("Vlastní")},
                           {sylusk::nrrec, 0}}));
    // The session alone changes hands; confirm() still gives the administrator's name and
    // password. The offer therefore depends on whose session it is, not on who confirmed.
    session().gaktjmeno = "NOVAKOVA";
    user.choose("Správa", "Údržba", "Obnova archivu…");
    confirm().click("Zavřít");
    EXPECT_FALSE(user.isAsked("Chcete jimi nahradit"));
    Cursor firms = openTable(symain::table);
    ASSERT_TRUE(firms.locate([](const Record& row) { return row[symain::nazev] == "ARCHIV"; }));
    QStringList archivUsers;
    for (const Record& row : openTable(sylusk::table).all())
        if (row[sylusk::fino] == firms[symain::fino])
            archivUsers << row[sylusk::jmeno];
    // Opening and closing the restorer has given NOVAKOVA no row in the firm ARCHIV.
    EXPECT_THAT(archivUsers, ElementsAre("- Správce", "_SPRAVCE"));
}

// Outside data that cannot be read is refused whole, naming the file and what is wrong, before the target is
// emptied: an earlier restore stays in DOCDATA as it was.
TEST_F(ArchiveCommands, RefuseAnArchiveThatCannotBeReadAndLeaveTheTargetAsItWas) {
    const QString firmArchive = archiveFirm();
    const QString snapshot = work.path() + "SNIMEK/";
    makeFolder(snapshot);
    // A sound database is taken out of a real archive, as the material that the cases below cut
    // short.
    ASSERT_TRUE(archive::readEntries(firmArchive, snapshot).isComplete());
    const QByteArray database = readBytes(snapshot + "YKSYSTEM.DBC");
    const QByteArray databaseEntry = readBytes(archiveOf("DB.001", {{"YKSYSTEM.DBC", database}}));
    const QString cutShort = work.path() + "USEKNUTY.001";
    // Here the archive itself is cut, in the middle of its only entry. The name stands at the
    // entry's start and survives, so the message can still tell which file it was.
    writeBytes(cutShort, databaseEntry.left(databaseEntry.size() / 2));
    const QString noArchive = work.path() + "SEZNAM.TXT";
    // Text without a zero byte, which would end an entry's name, so it holds no entry at all.
    writeBytes(noArchive, "Co se má zálohovat:\r\nfaktury, sklad\r\n");
    const QString takenAway = work.path() + "ODEBRANY.001";
    copyFile(firmArchive, takenAway);
    // Files that the kernel will not read even to an administrator, as a failing medium does: one refuses to
    // be opened, the other fails once it is read.
    const QString failingMedium = work.path() + "VADNE_MEDIUM.001";
    // This is the one that opens: reading it from the start fails, since nothing is mapped at
    // address zero.
    ASSERT_TRUE(QFile::link("/proc/self/mem", resolvePath(failingMedium)));
    const QString volumes = work.path() + "DISKETY/";
    makeFolder(volumes);
    const QByteArray whole = readBytes(firmArchive);
    // Half of the archive between two frames, the closing one calling for volume 2. The restore
    // can get through the first volume and then has to turn to the second.
    writeBytes(volumes + "AR240131.001", archive::volumeFrame("AR240131", '*', 1) +
                                             whole.left(whole.size() / 2) +
                                             archive::volumeFrame("AR240131", '+', 2));
    const QString secondVolume = volumes + "AR240131.002";
    // This file can only be written, so opening it for reading is refused.
    ASSERT_TRUE(QFile::link("/proc/sys/vm/drop_caches", resolvePath(secondVolume)));

    makeFolder("DOCDATA");
    writeBytes("DOCDATA\\JINY.TXT", "an earlier restore");
    const QStringList before = listFiles("DOCDATA");
    struct Case {
        QString archive;
        QString why;
        std::function<void()> meanwhile;
        /// The volume that cannot be read is asked for again; the user gives up.
        bool asksForDisk = false;
    };
    // In the first case the entry is whole but its content is half a database, so the fault shows
    // only when the database itself is examined. In the second a sound note stands before the bad
    // database, and is not restored either.
    const Case cases[]{
        {archiveOf("POLOVINA.001", {{"YKSYSTEM.DBC", database.left(database.size() / 2)}}),
         "Databáze YKSYSTEM.DBC v archivu je poškozená"},
        {archiveOf("CIZI.001", {{"POZNAMKA.TXT", "a note"}, {"YKSYSTEM.DBC", "no database at all"}}),
         "Databáze YKSYSTEM.DBC v archivu je poškozená"},
        {cutShort, "Archiv je neúplný: končí uprostřed souboru YKSYSTEM.DBC."},
        {noArchive, "Není to archiv tohoto programu"},
        {takenAway, "Soubor nebyl nalezen", [&] { removeFile(takenAway); }},
        {volumes + "AR240131.001", "Nelze číst " + secondVolume + ": ", {}, true},
        {failingMedium, "Nelze přečíst soubor " + failingMedium + ": "},
    };
    // The cases share one DOCDATA, so a target emptied by one of them would fail the later ones
    // too.
    for (const Case& each : cases) {
        restore(each.archive, each.meanwhile);
        if (each.asksForDisk)
            user.sees(each.why).sees("Vložte 2. disketu zálohy a tiskněte OK.").click("Zrušit");
        else
            user.sees("Zálohu " + each.archive + " nelze obnovit.").sees(each.why).click("OK");
        EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Obnova archívu"))) << each.why;
        EXPECT_EQ(listFiles("DOCDATA"), before) << each.why;
    }

    // Of an archive that ends inside its last file, those before it are restored, as the warning says.
    const QByteArray withNote = readBytes(archiveOf("S_POZNAMKOU.001", {{"POZNAMKA.TXT", "a note"}}));
    // The same half entry was refused above when it stood alone; one whole entry before it turns
    // the refusal into a partial restore.
    writeBytes(cutShort, withNote + databaseEntry.left(databaseEntry.size() / 2));
    restore(cutShort);
    user.sees("Archiv " + cutShort + " je neúplný: končí uprostřed souboru YKSYSTEM.DBC.").click("OK");
    // JINY.TXT is gone: once there is something to restore, the target is emptied first.
    EXPECT_THAT(listFiles("DOCDATA"), ElementsAre("POZNAMKA.TXT"));

    // A target that cannot take a file stops the restore there; those before it stay, as the warning says.
    makeFolder("DOCDATA\\B.TXT");
    const QString three = archiveOf("TRI.001", {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
    restore(three);
    user.sees("Zálohu " + three + " se nepodařilo obnovit celou. Nelze zapsat soubor DOCDATA\\B.TXT: ")
        .click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Obnova archívu")));
    // The restore stops at B.TXT, so C.TXT is not written although nothing stands in its way.
    EXPECT_THAT(listFiles("DOCDATA"), ElementsAre("A.TXT"));
}

TEST_F(ArchiveCommands, KeepARestoreThatIsNotSwappedInTheFirmArchiv) {
    const QString archive = archiveFirm();
    restore(archive);
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("ve firmě ARCHIV").click("OK");
    Cursor firms = openTable(symain::table);
    ASSERT_TRUE(firms.locate([](const Record& row) { return row[symain::nazev] == "ARCHIV"; }));
    EXPECT_EQ(firms[symain::pathf].trimmed(), "DOCDATA\\");

    // The second restore finds the firm ARCHIV already there and has to use it again.
    restore(archive);
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("ve firmě ARCHIV").click("OK");
    int archives = 0;
    // Counted by the beginning of the name, so that a second firm under a longer name such as
    // ARCHIV2 would be noticed too.
    for (const Record& row : openTable(symain::table).all())
        archives += row[symain::nazev].startsWith("ARCHIV");
    EXPECT_EQ(archives, 1);
}

/// Restored data are books as the firm's own are: under the mask of most accounts, for the owner and the
/// group.
TEST_F(ArchiveCommands, RestoredDataAreForTheOwnerAndGroupAlone) {
    const QString archive = archiveFirm();
    // The mask 022 by itself would leave folders at 0755 and files at 0644, so the modes expected
    // below must come from the program. It holds for the whole process, and the guard puts the old
    // one back however the test ends.
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    restore(archive);
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("ve firmě ARCHIV").click("OK");
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(resolvePath(path)).constData(), &status), 0) << path.toStdString();
        // Drops the file type and keeps the permission bits. For a path that cannot be examined
        // the zeroed structure gives 0, which fails the comparison as well.
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf("DOCDATA"), 0750u);
    // On a server the restored tables are there, and the folder holds only their pointer.
    const QStringList stores = listFiles("DOCDATA", "YKSYSTEM.DBC*");
    // Holds when exactly one of the two is there: the database's own files or the pointer to a
    // server.
    EXPECT_EQ(stores.isEmpty(), fileExists("DOCDATA\\YKSYSTEM.DBS"));
    for (const QString& file : stores)
        EXPECT_EQ(modeOf("DOCDATA\\" + file), 0640u) << file.toStdString();
}

TEST_F(ArchiveCommands, OnlyTheUserWhoRestoredTheDataLogsInToTheFirmArchiv) {
    // Nováková keeps the books with her own password and the administrator's rights.
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek("_SPRAVCE", 1));
    users.insert(Record(users.record())
                     .set({{sylusk::jmeno, "NOVAKOVA"},
                           {sylusk::uzjmeno, "novakova"},
                           {sylusk::heslo, hashPassword("Vlastní")},
                           {sylusk::nrrec, 0}}));
    // The administrator's password still confirms each command, but the restored data go to the
    // session's user, who is NOVAKOVA from here on.
    session().gaktjmeno = "NOVAKOVA";
    const QString archive = archiveFirm();
    restore(archive);
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("jen vy, svým jménem a heslem").click("OK");
    Cursor firms = openTable(symain::table);
    ASSERT_TRUE(firms.locate([](const Record& row) { return row[symain::nazev] == "ARCHIV"; }));
    const int archiv = firms[symain::fino];
    // Tries a login without its window: a row must be found for the name and password in the firm
    // ARCHIV, and nothing may refuse it.
    const auto opens = [archiv](const QString& name, const QString& password) {
        const std::vector<Record> rows = findUserRows(name, password, archiv);
        return !rows.empty() && loginRefusal(rows.front()) == 0;
    };
    const auto usersOfArchiv = [archiv] {
        QStringList names;
        for (const Record& row : openTable(sylusk::table).all())
            if (row[sylusk::fino] == archiv)
                names << row[sylusk::jmeno] + " " + row[sylusk::status];
        return names;
    };
    // The password was stored with a capital and is tried here in lower case, and it opens all the
    // same.
    EXPECT_TRUE(opens("novakova", "vlastní"));
    EXPECT_FALSE(opens("spravce", "trimola")) << "the shipped password opens nothing of the restored data";
    EXPECT_THAT(usersOfArchiv(), ElementsAre("- Správce D", "NOVAKOVA P"));

    // The next restore is the administrator's, and so is the firm then.
    session().gaktjmeno = "_SPRAVCE";
    restore(archive);
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("jen vy").click("OK");
    // The functions above keep the firm number read after the first restore, so these lines also
    // need the second one to have used the same firm.
    EXPECT_TRUE(opens("spravce", "trimola"));
    EXPECT_FALSE(opens("novakova", "vlastní"));
    EXPECT_THAT(usersOfArchiv(), ElementsAre("- Správce D", "_SPRAVCE P"));
}

// A foreign archive's pointer would take the restorer's database login to the server that it names, and copy
// what that server holds into the restored firm: alone, or beside a firm's own tables.
TEST_F(ArchiveCommands, RefuseAnArchiveThatPointsToAServerBeforeWritingOrConnectingAnything) {
    // Stands in for the foreign server on a free port that the system picks. The pointer names
    // that port, so an attempt to connect would arrive here.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    writeBytes(
        work.path() + "CIZI.DBS",
        QString("server = host=127.0.0.1 port=%1 dbname=cizi user=root connect_timeout=2\nschema = cizi\n")
            .arg(listener.serverPort())
            .toUtf8());
    writeBytes(work.path() + "POZNAMKA.TXT", "a note of the foreign archive");
    const QString pointerOnly = work.path() + "CIZI.ARC";
    {
        // The inner block ends the stream's life before the finished archive is read below.
        FileStream made(pointerOnly, FileStream::Mode::Write);
        archive::appendEntry(made, "POZNAMKA.TXT", work.path() + "POZNAMKA.TXT", 6);
        archive::appendEntry(made, "CIZI.DBS", work.path() + "CIZI.DBS", 6);
    }
    const QString besideTables = work.path() + "PRIDANY.ARC";
    // An archive is only its entries one after another, so two joined end to end make one archive,
    // with the pointer beside the firm's own tables.
    writeBytes(besideTables, readBytes(archiveFirm()) + readBytes(pointerOnly));

    makeFolder("DOCDATA");
    writeBytes("DOCDATA\\JINY.TXT", "an earlier restore");
    const QStringList before = listFiles("DOCDATA");
    for (const QString& archive : {pointerOnly, besideTables}) {
        restore(archive);
        user.sees("Zálohu " + archive).sees("soubor CIZI.DBS").click("OK");
        // Waits up to 200 ms and returns false if nobody has connected.
        EXPECT_FALSE(listener.waitForNewConnection(200)) << archive.toStdString();
        EXPECT_EQ(listFiles("DOCDATA"), before) << archive.toStdString();
    }

    // An outside program that restores in its own way: what it leaves is refused too, and removed.
    const QString unpacker = work.path() + "rozbal";
    // The loop runs through the arguments and leaves the last one, the target folder, in `last`;
    // the script then copies the pointer there, whatever archive it was given.
    writeBytes(unpacker, ("#!/bin/sh\nfor last; do :; done\ncp '" + resolvePath(work.path() + "CIZI.DBS") +
                          "' \"$last\"\n")
                             .toUtf8());
    QFile::setPermissions(unpacker, QFile::permissions(unpacker) | QFileDevice::ExeOwner);
    openTable(syarch::table)
        .insert({{syarch::kod, "CIZI"}, {syarch::pakprg, unpacker}, {syarch::prefer, "A"}});
    user.choose("Správa", "Údržba", "Obnova archivu…");
    // With an outside program in use the restorer's window does not come: the file dialog follows
    // the password directly.
    confirm().picksFile(pointerOnly);
    user.sees("Zálohu " + pointerOnly).sees("soubor CIZI.DBS").click("OK");
    EXPECT_FALSE(listener.waitForNewConnection(200));
    // JINY.TXT does not survive here, unlike in the refusals above.
    EXPECT_THAT(listFiles("DOCDATA"), testing::IsEmpty());
}

TEST_F(ArchiveCommands, RunTheOutsideArchiverInUseWithEachPathOneArgument) {
    const QString program = work.path() + "archivator";
    // Writes each argument on a line of its own, so a path with a space that was split in two
    // would show as two lines.
    writeBytes(program,
               "#!/bin/sh\nfor word in \"$@\"; do echo \"$word\"; done > \"$(dirname \"$0\")/slova\"\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    Cursor settings = openTable(syarch::table);
    settings.insert({{syarch::kod, "JINY"}, {syarch::pakprg, "/nenalezeny/program"}, {syarch::prefer, "A"}});
    settings.insert({{syarch::kod, "SKRIPT"},
                     {syarch::pakprg, program},
                     {syarch::pakopt, R"(-a "-m 5")"},
                     {syarch::prefer, "A"}});

    // The first row marked counts, and its program is missing: the program's own archiver takes its place.
    user.choose("Správa", "Údržba", "Archivace dat…").click("Vybrat");
    confirm();
    EXPECT_EQ(user.title(), "Archivace dat");
    user.click("Zavřít");

    // The first row is JINY. With its mark cleared, SKRIPT is the first one marked and its program
    // is run.
    settings.top();
    settings.update({{syarch::prefer, ""}});

    const QString target = work.path() + "se mezerou/";
    makeFolder(target);
    user.choose("Správa", "Údržba", "Archivace dat…").click("Vybrat");
    confirm().picksFile(target);
    // The archiver runs beside the program, and on a loaded machine it may be slow to write all its words.
    const auto wordsWritten = [&] {
        return fileExists(work.path() + "slova") ? readText(work.path() + "slova").count('\n') : 0;
    };
    // At most 600 waits of 50 ms, 30 seconds in all. Line ends are counted, so a last word still
    // being written does not pass for a finished one.
    for (int wait = 0; wait < 600 && wordsWritten() < 4; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readText(work.path() + "slova").split('\n', Qt::SkipEmptyParts),
              QStringList({"-a", "-m 5", resolvePath(target + "ad240131"), resolvePath("DATA\\")}));

    // Without a restoring program of its own, the archiver restores, with the restoring options; and it is
    // waited for.
    Cursor byCode = openTable(syarch::table, "kod");
    ASSERT_TRUE(byCode.seek("SKRIPT"));
    byCode.update({{syarch::unpakopt, "-x"}});
    // Without this the words of the archiving run could be taken for those of the restore. No
    // waiting loop follows, because the restore returns only after the program has ended.
    removeFile(work.path() + "slova");
    writeBytes(target + "zaloha s mezerou.zip", "");
    user.choose("Správa", "Údržba", "Obnova archivu…");
    confirm().picksFile(target + "zaloha s mezerou.zip");
    EXPECT_EQ(readText(work.path() + "slova").split('\n', Qt::SkipEmptyParts),
              QStringList({"-x", resolvePath(target + "zaloha s mezerou.zip"), resolvePath("DOCDATA\\")}));
}

TEST_F(ArchiveCommands, AStoredSettingIsTakenOutOfUseAndAProgramNotFoundIsEmptiedWhenNoneIsPicked) {
    const QString program = work.path() + "zabal";
    writeBytes(program, "");
    openTable(syarch::table).insert({{syarch::kod, "ZIP"}, {syarch::pakprg, program}, {syarch::prefer, "A"}});
    user.choose("Správa", "Údržba", "Parametry archivace").pick("polozky", "ZIP").click("Opravit");
    EXPECT_TRUE(user.isChecked("ref"));
    // The code of a stored setting cannot be changed, while that of a new one is typed.
    EXPECT_FALSE(user.isEnabled("kod"));
    // Leaving the box with a path that does not exist opens the file dialog; cancelling it empties
    // the box instead of keeping the path.
    user.check("ref", false).type("unpakprg", "/nenalezeny/obnova").press("TAB").cancelsFile();
    EXPECT_EQ(user.text("unpakprg"), "");
    // This button opens the same dialog for pakprg, and here giving up clears even a program that
    // was found.
    user.click("Command3").cancelsFile();
    EXPECT_EQ(user.text("pakprg"), "") << "the dialog given up empties the field";
    user.click("Command3").picksFile(program).click("Uložit");

    Cursor settings = openTable(syarch::table);
    ASSERT_TRUE(settings.locate([](const Record& row) { return row[syarch::kod] == "ZIP"; }));
    EXPECT_EQ(settings[syarch::prefer], "");
    EXPECT_EQ(settings[syarch::unpakprg], "");
    EXPECT_EQ(settings[syarch::pakprg].trimmed(), program);
}

TEST_F(ArchiveCommands, AreSetUpInTheParametersEditor) {
    const QString program = work.path() + "zabal";
    writeBytes(program, "");
    user.choose("Správa", "Údržba", "Parametry archivace").click("Nový");
    EXPECT_EQ(user.title(), "Definice parametrů archivace");
    // The other way out of the dialog: the picked file replaces the path that was not found.
    user.type("kod", "ZIP").type("pakprg", "/nenalezeny/program").press("TAB").picksFile(program);
    user.type("pakopt", "-r")
        .check("ref")
        .pictureOfWindow(inRunFolder("parametry_archivace.png"))
        .click("Uložit");
    // Both refusals leave the window open with what was typed, so one window serves for the
    // duplicate and for the empty code, and ESC leaves it unsaved.
    user.click("Nový").type("kod", "ZIP").click("Uložit").sees("již existuje").click("OK");
    user.type("kod", "").click("Uložit").sees("Není vyplněn").click("OK").press("ESC");

    Cursor settings = openTable(syarch::table);
    ASSERT_TRUE(settings.locate([](const Record& row) { return row[syarch::kod] == "ZIP"; }));
    EXPECT_EQ(settings[syarch::pakprg].trimmed(), program);
    EXPECT_EQ(settings[syarch::prefer], "A");
    EXPECT_EQ(settings[syarch::pakopt], "-r");
}

} // namespace
} // namespace tavelorn
