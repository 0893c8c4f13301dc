/*
 * Checks firm archives by round trip: a firm's folder is packed into one file, that file is placed
 * whole or in volumes, and what is joined or unpacked again is compared with the source. The
 * fixture supplies the firm, the scripted answers to prompts and a work folder that receives the
 * archives and copies. A second writer on its own thread saves during one packing, to show that
 * the archive holds a single moment.
 */
#include "maintenance/archive/packing.h"
#include "maintenance/archive/unpacking.h"
#include "maintenance/archive/volumes.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/storage/store.h"

#include <QFile>

#include <atomic>
#include <thread>

namespace tavelorn::archive {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

const QString firmFolder = "DATA\\";

// The same tests hold for either kind of store; the pointer file in the firm's folder tells which
// one this run uses.
bool isOnServer() {
    return fileExists(firmFolder + "YKSYSTEM.DBS");
}

/// Another workstation that saves invoices the whole time: a header and its line in one transaction each,
/// through a connection of its own.
class OtherWorkstation {
public:
    // Both tables exist before the thread starts, so its first append finds them. The thread is
    // started in the body, when the flag and the counter it reads are already initialised.
    OtherWorkstation() : store_(openStore(firmFolder)) {
        for (const QString table : {"ZZHLAV", "ZZPOL"})
            store_->create({.name = table, .fields = {FieldDefinition::parse("CISLO", "I 9")}});
        writer_ = std::thread([this] {
            // Numbers rise by one from 1 in both tables, so any consistent moment is an unbroken
            // run from the start. The counter is set after the transaction returns and so never
            // runs ahead of the saves.
            for (int number = 1; !stop_; ++number) {
                inTransaction(*store_, [&] {
                    for (const QString table : {"ZZHLAV", "ZZPOL"})
                        store_->append(table, store_->shape(table)->newRecord().setValue("CISLO", number));
                });
                saved_ = number;
            }
        });
    }
    // Joins the thread even when a test leaves early, since destroying a joinable std::thread ends
    // the program. A second stop() does nothing more.
    ~OtherWorkstation() { stop(); }

    // Call it only while the writer runs: after stop() the counter no longer rises and a higher
    // count is never reached.
    void waitForSaves(int count) const {
        while (saved_ < count)
            std::this_thread::yield();
    }
    void stop() {
        stop_ = true;
        if (writer_.joinable())
            writer_.join();
    }

private:
    std::unique_ptr<Store> store_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> saved_ = 0;
    std::thread writer_;
};

QStringList numbersIn(const QString& folder, const QString& table, const QString& field = "CISLO") {
    return column(Database::at(folder).open(table), field);
}

class FirmArchive : public testing::Test {
protected:
    QString packFirm(int level = 6) {
        const QString archive = work.path() + "ARCHIV.001";
        pack(firmFolder, archive, level);
        return archive;
    }
    // Reads the entries out as they are, without unpack(), so tests see what the archive itself
    // contains.
    QString unpackHere(const QString& archive) {
        const QString folder = work.path() + "R/";
        makeFolder(folder);
        EXPECT_TRUE(readEntries(archive, folder).isComplete());
        return folder;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    WorkFolder work;
};

TEST_F(FirmArchive, HoldsOneMomentOfAFirmThatAnotherWorkstationWrites) {
    OtherWorkstation other;
    other.waitForSaves(30);
    const QString archive = packFirm(1);
    // Counts after packing and waits for 30 more, so the live table must outgrow the archive: if
    // 45 rows were packed and 60 are there now, the wait lasts until 90.
    other.waitForSaves(numbersIn(firmFolder, "ZZHLAV").size() + 30);
    other.stop();

    const QString restored = unpackHere(archive);
    const QStringList headers = numbersIn(restored, "ZZHLAV");
    const QStringList all = numbersIn(firmFolder, "ZZHLAV");
    EXPECT_GE(headers.size(), 30);
    EXPECT_LT(headers.size(), all.size());
    EXPECT_EQ(headers, all.mid(0, headers.size()));
    // Equal lists show that no transaction was split, with a header archived and its line not.
    EXPECT_EQ(numbersIn(restored, "ZZPOL"), headers);
    EXPECT_EQ(numbersIn(restored, "SYJEDN00", "JEDNNO"), numbersIn(firmFolder, "SYJEDN00", "JEDNNO"));
}

TEST_F(FirmArchive, HoldsTheDataOfAFirmOnTheServerNotItsPointer) {
    writeBytes(firmFolder + "POZNAMKA.TXT", "loose file");
    writeBytes(firmFolder + "STARY.bak", "backup");
    writeBytes(firmFolder + "ZBYTEK.DBS",
               "server = host=127.0.0.1 port=1\nschema = zbytek\n"); // after the firm's own
    makeFolder(firmFolder + "VNORENY");
    writeBytes(firmFolder + "VNORENY\\X.TXT", "nested");
    const QString restored = unpackHere(packFirm());
    const QStringList files = listFiles(restored);
    EXPECT_THAT(files, Contains("YKSYSTEM.DBC"));
    EXPECT_THAT(files, Contains("POZNAMKA.TXT"));
    // X.TXT lies in a subfolder, so finding it here would mean that nested files were packed into
    // the top level.
    for (const QString& file : files)
        EXPECT_FALSE(matchesMask(file, "*.DBS") || matchesMask(file, "*.bak") || file == "X.TXT") << file;
    EXPECT_EQ(numbersIn(restored, "SYJEDN00", "JEDNNO"), numbersIn(firmFolder, "SYJEDN00", "JEDNNO"));

    // Restored below the installation, the store is of the installation's kind once more.
    makeFolder("DOCDATA");
    // The restore is to clear loose files already in the target but leave its subfolders.
    writeBytes("DOCDATA\\JINY.TXT", "an earlier restore");
    makeFolder("DOCDATA\\PODADRESAR");
    EXPECT_TRUE(unpack(packFirm(), "DOCDATA\\", work.path()).isComplete());
    EXPECT_EQ(fileExists("DOCDATA\\YKSYSTEM.DBS"), isOnServer());
    EXPECT_EQ(fileExists("DOCDATA\\YKSYSTEM.DBC"), !isOnServer());
    EXPECT_FALSE(fileExists("DOCDATA\\JINY.TXT"));
    EXPECT_TRUE(folderExists("DOCDATA\\PODADRESAR"));
    EXPECT_EQ(readBytes("DOCDATA\\POZNAMKA.TXT"), "loose file");
    EXPECT_EQ(numbersIn("DOCDATA\\", "SYJEDN00", "JEDNNO"), numbersIn(firmFolder, "SYJEDN00", "JEDNNO"));
}

TEST_F(FirmArchive, IsCutIntoVolumesForASmallMediumAndJoinedFromAnyOfThem) {
    const QString source = work.path() + "S/";
    makeFolder(source);
    QByteArray noise(10'000, '\0');
    // Repeatable filler with values from 0 to 250. Adding at / 13 keeps the bytes from simply
    // repeating every 251 positions.
    for (int at = 0; at < noise.size(); ++at)
        noise[at] = char((at * 7919 + at / 13) % 251);
    writeBytes(source + "SUM.DBF", noise);
    const QString packed = work.path() + "ARCHIV.000";
    pack(source, packed, 0);

    const QString medium = work.path() + "FLASH/";
    makeFolder(medium);
    // Reports the full 4024 bytes at each call, as if a fresh medium had been put in, though all
    // volumes land in one folder.
    const auto smallMedium = [] {
        return DiskSpace{.ready = true, .free = 4024, .total = 4024, .removable = true};
    };
    // Three volumes need two changes of medium. With a 12-byte mark at each end, a volume carries
    // 4000 bytes, so the archive of 10,000 bytes and its headers splits into 4000, 4000 and the
    // rest.
    script.expect("Vložte novou disketu").expect("Vložte novou disketu");
    EXPECT_EQ(place(packed, medium, "AR240131", "000", smallMedium), Placed::Volumes);
    EXPECT_THAT(listFiles(medium), ElementsAre("AR240131.001", "AR240131.002", "AR240131.003"));
    EXPECT_EQ(fileSize(medium + "AR240131.001"), 4024);
    EXPECT_EQ(fileSize(medium + "AR240131.002"), 4024);
    EXPECT_TRUE(readBytes(medium + "AR240131.002").startsWith("AR240131+002"));
    EXPECT_TRUE(readBytes(medium + "AR240131.003").endsWith("AR240131!004"));

    // Joining starts from the second volume, so the first has to be asked for.
    script.expect("Vložte 1. disketu");
    const std::optional<QString> joined = joinedArchive(medium + "AR240131.002", work.path());
    ASSERT_TRUE(joined);
    EXPECT_EQ(readBytes(*joined), readBytes(packed));

    removeFile(medium + "AR240131.003");
    script.expect("Vložte 3. disketu", Answer::Cancel);
    EXPECT_FALSE(joinedArchive(medium + "AR240131.001", work.path()));
    EXPECT_FALSE(fileExists(work.path() + "ARCHIV.ZIP"));
}

// A medium that fills or fails while a volume is written: the user is told why and puts in another, which
// takes the same volume, so that the volumes still join into the archive.
TEST_F(FirmArchive, AVolumeThatCannotBeWrittenGoesOntoTheNextMedium) {
    const QString packed = packFirm();
    const QString medium = work.path() + "FLASH/";
    makeFolder(medium);
    const QString failing = medium + "AR240131.002";
    // Writes to /dev/full fail for lack of space, so the second volume fails although its medium
    // reports room.
    ASSERT_TRUE(QFile::link("/dev/full", resolvePath(failing)));
    // Also plays the user changing the medium: once the failure has been told, the link goes and
    // the retry writes an ordinary file.
    const auto changedAfterTheFailure = [&] {
        if (!script.messages().empty() && script.messages().back().text.contains("nelze zapisovat"))
            removeFile(failing);
        // Room for just over half the archive beside the two frames makes exactly two volumes: for
        // 1001 bytes, each takes up to 501.
        return DiskSpace{.ready = true,
                         .free = 2 * frameSize + fileSize(packed) / 2 + 1,
                         .total = 2 * frameSize + fileSize(packed) / 2 + 1,
                         .removable = true};
    };
    script.expect("Vložte novou disketu").expect("Nelze zapsat " + failing + ": ");
    EXPECT_EQ(place(packed, medium, "AR240131", "001", changedAfterTheFailure), Placed::Volumes);
    EXPECT_THAT(listFiles(medium), ElementsAre("AR240131.001", "AR240131.002"));
    const std::optional<QString> joined = joinedArchive(medium + "AR240131.001", work.path());
    ASSERT_TRUE(joined);
    EXPECT_EQ(readBytes(*joined), readBytes(packed));
}

TEST_F(FirmArchive, ATargetTooSmallIsToldWithTheSizes) {
    const QString packed = packFirm();
    const QString target = work.path() + "DISK/";
    makeFolder(target);
    // The disk is not marked removable, so too little space ends in a message and no volumes.
    const auto full = [] { return DiskSpace{.ready = true, .free = 1000, .total = 1'000'000}; };
    script.expect(QString("potřebuje %1 bajtů a volných je jen 1000").arg(fileSize(packed)));
    EXPECT_EQ(place(packed, target, "AR240131", "001", full), Placed::Nothing);
    EXPECT_TRUE(listFiles(target).isEmpty());

    script.expect("Disk není k dispozici.");
    EXPECT_EQ(place(packed, target, "AR240131", "001", [] { return DiskSpace{}; }), Placed::Nothing);
    EXPECT_TRUE(listFiles(target).isEmpty());

    // No prompt is scripted here: with enough room the archive is copied whole, under the given
    // name and extension.
    const auto roomy = [] { return DiskSpace{.ready = true, .free = 1'000'000'000, .total = 2'000'000'000}; };
    EXPECT_EQ(place(packed, target, "AR240131", "001", roomy), Placed::Whole);
    EXPECT_EQ(readBytes(target + "AR240131.001"), readBytes(packed));
}

} // namespace
} // namespace tavelorn::archive
