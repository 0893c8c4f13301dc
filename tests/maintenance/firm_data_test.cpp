/*
 * Runs the maintenance routines on a test firm and on small folders with marker files: the rebuild
 * of a firm's data, the swap of two folders through TEMPDATA, the copying of report layouts, the
 * rebuild of tags, and the repairs of item and VAT rows. Prompts are declared on the scripted
 * prompter before the call that raises them, and the folders and tables are read back afterwards.
 * The rebuilds ask for exclusive use first, so their tests call holdExclusively before the run
 * that is to succeed.
 */
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/maintenance_test.h"
#include "maintenance/utilities.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FirmData : public testing::Test {
protected:
    // Sets the status V on the row of _SPRAVCE; without it obnovdata and OBNOVCDX stop at the
    // message about exclusive mode.
    static void holdExclusively() {
        Cursor user = openTable(sylusk::table, "jmeno");
        user.seek("_SPRAVCE", 1);
        user.update({{sylusk::status, "V"}});
    }
    // The file holds the name of the folder it was put in, so a kept file can be told from one
    // copied over it: MOJE\A.FRX still reads MOJE after tvotokna.
    static void put(const QString& folder, const QString& file) {
        makeFolder(folder);
        writeBytes(folder + "\\" + file, folder.toUtf8());
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
};

TEST_F(FirmData, IsRebuiltWithAllItsRowsAndCounters) {
    Cursor locations = firm.database().open("SKJELO01");
    // Inserted and removed at once to leave a row marked deleted. Its number is kept, since the
    // rebuild must neither drop such rows nor renumber them.
    locations.insert({{skjelo::lokace, "ZZ"}});
    locations.remove();
    const RecordNumber deleted = locations.recordNumber();
    Cursor units = firm.database().open("SYJEDN00", "jednno");
    units.seek("FV", "01");
    units.update({{syjedn::ident, 20260042}});
    // A missing table is to be made anew by the rebuild.
    firm.database().drop("SKOBAL01");
    put("DATA", "SYCHYB.TXT");

    // Three runs follow: one refused without exclusive use, one cancelled at the question, one
    // completed. The first two must leave no TEMPDATA behind.
    script.expect("výhradním režimu");
    obnovdata(1);
    holdExclusively();
    script.expect("pokračovat", Answer::Cancel).expect("nebyla provedena");
    obnovdata(1);
    EXPECT_FALSE(folderExists("TEMPDATA"));

    QString tested;
    // Takes the place of the routine that the rebuild calls at its end data; the folder is noted
    // just when repair is set, so one comparison proves both arguments.
    registry().routine("TDCASTKU",
                       [&](const QString& folder, bool repair) { tested = repair ? folder : ""; });
    script.expect("pokračovat", Answer::Ok).expect("TEMPDATA").expect("je dokončena");
    obnovdata(1);

    EXPECT_EQ(tested, "DATA\\");
    EXPECT_EQ(firm.unit("FV").row()[syjedn::ident], 20260042);
    locations = firm.database().open("SKJELO01");
    EXPECT_TRUE(locations.goTo(deleted) && locations.isDeleted());
    EXPECT_TRUE(firm.database().has("SKOBAL01"));
    EXPECT_TRUE(fileExists("DATA\\SYCHYB.TXT"));
    EXPECT_TRUE(tableExists("TEMPDATA\\SYJEDN00"));
    EXPECT_TRUE(Formula("SEEK('FV', 'symods')").holds());
}

TEST_F(FirmData, IsSwappedThroughTheBackupFolder) {
    put("A", "a.txt");
    put("B", "b.txt");
    // A leftover of an earlier swap, which must be gone from the backup afterwards.
    put("TEMPDATA", "old.txt");
    EXPECT_TRUE(rendata("A\\", "B\\", true));
    EXPECT_THAT(listFiles("A"), ElementsAre("b.txt"));
    EXPECT_THAT(listFiles("B"), ElementsAre("a.txt"));
    EXPECT_THAT(listFiles("TEMPDATA"), IsEmpty());

    // In turn: no folder, one that does not exist, the first folder itself in another letter case,
    // and the backup folder.
    for (const char* unusable : {"", "CHYBI\\", "a\\", "TEMPDATA\\"}) {
        script.expect("není správně zadán");
        EXPECT_FALSE(rendata("A\\", unusable)) << unusable;
    }
    EXPECT_THAT(listFiles("A"), ElementsAre("b.txt"));
}

TEST_F(FirmData, EmptiesTheBackupFolderOfAStoreWholly) {
    Database::at("DATA\\").copyTo("KOPIE\\", "YKSYSTEM");
    Database::close("KOPIE\\");
    const QStringList copied = listFiles("KOPIE");
    makeFolder("TEMPDATA");
    // Copied file by file, so TEMPDATA holds the same store as KOPIE, or the same pointer where
    // the tables are on a server.
    for (const QString& file : copied)
        copyFile("KOPIE\\" + file, "TEMPDATA\\" + file);
    put("A", "a.txt");
    put("B", "b.txt");

    EXPECT_TRUE(rendata("A\\", "B\\", true));
    EXPECT_THAT(listFiles("TEMPDATA"), IsEmpty());
    // Where the folder only pointed to its tables on a server, those went with it: the pointer kept elsewhere
    // finds nothing more.
    if (copied.contains("YKSYSTEM.DBS")) {
        makeFolder("ZBYTEK");
        copyFile("KOPIE\\YKSYSTEM.DBS", "ZBYTEK\\YKSYSTEM.DBS");
        EXPECT_ANY_THROW(openStore("ZBYTEK\\")->tableNames());
    }
}

TEST_F(FirmData, StaysInPlaceWhenASwapFails) {
    // The file and the subfolder of DATA share the name zavada, so the file cannot take its place
    // there and the swap fails.
    put("NOVA", "zavada");
    makeFolder("DATA\\zavada");
    EXPECT_THROW(rendata("DATA\\", "NOVA\\"), Error);
    EXPECT_TRUE(Formula("SEEK('FV', 'symods')").holds());

    removeFolder("DATA\\zavada");
    // With the clash gone, a second store open on DATA is what makes the swap fail.
    const std::unique_ptr<Store> other = openStore("DATA\\");
    EXPECT_THROW(rendata("DATA\\", "NOVA\\"), Error);
    EXPECT_THAT(listFiles("NOVA"), ElementsAre("zavada"));
}

TEST_F(FirmData, GetsOnlyTheReportLayoutsThatItLacks) {
    removeFolder("VZOR\\OKNA");
    for (const char* file : {"A.FRX", "B.FRX", "C.LBX"})
        put("VZOR\\OKNA", file);
    put("MOJE", "A.FRX");
    tvotokna("MOJE");
    EXPECT_THAT(listFiles("MOJE"), ElementsAre("A.FRX", "B.FRX"));
    EXPECT_EQ(readBytes("MOJE\\A.FRX"), "MOJE");
}

TEST_F(FirmData, HasItsTagsRebuiltExceptWhereOthersWork) {
    script.expect("výhradním režimu");
    OBNOVCDX();

    holdExclusively();
    const std::unique_ptr<Store> other = openStore("DATA\\");
    ASSERT_TRUE(other->tryLockTable("SKCISL01"));
    script.expectInput("Adresář pro obnovu indexů", "DATA\\").expect("nebyly obnoveny: SKCISL01");
    OBNOVCDX();
    EXPECT_TRUE(firm.database().open("UCDPHK01", "dphkod").seek("T21"));
}

// A folder that holds no tables is left as it was: nothing rebuilt, no store made in it, nothing said.
TEST_F(FirmData, HasNothingRebuiltInAFolderWithoutTables) {
    holdExclusively();
    put("PRAZDNA", "POZNAMKA.TXT");
    script.expectInput("Adresář pro obnovu indexů", "PRAZDNA\\");
    OBNOVCDX();
    EXPECT_FALSE(Database::existsAt("PRAZDNA\\"));
    EXPECT_THAT(listFiles("PRAZDNA"), ElementsAre("POZNAMKA.TXT"));
}

TEST_F(FirmData, ShowsItemsWithSerialNumbersToTheRulesAgain) {
    Cursor items = firm.unit("SK").open(skcisl::table);
    items.insert({{skcisl::kod, "A"}, {skcisl::serno, true}});
    items.insert({{skcisl::kod, "B"}});
    QStringList seen;
    // Bound after both inserts, so seen holds just the writes of TESTSKZBSC: A has its flag
    // cleared and set again, B is not written.
    rules::bind(skcisl::table, {.after = [&](const RowWrite& write) {
                    seen << (*write.row)[skcisl::kod] + ((*write.row)[skcisl::serno] ? "+" : "-");
                }});
    script.expect("dokončena");
    TESTSKZBSC(firm.unit("SK"));
    EXPECT_THAT(seen, ElementsAre("A-", "A+"));
}

TEST_F(FirmData, HasItsVatCodesMovedOnlyWithoutT21AndAfter2012) {
    const auto moved = [&] { return firm.database().open("UCDPHK01", "dphkod").seek("T15"); };
    session().gdatum = Date(2013, 1, 1);
    initdph(firm.unit("SK"));
    EXPECT_FALSE(moved());

    // The first run had a fitting date and was held back by T21. Emptying the table removes T21,
    // so the next run is held back by its date, one day too early.
    firm.database().empty("UCDPHK01");
    session().gdatum = Date(2012, 12, 31);
    initdph(firm.unit("SK"));
    EXPECT_FALSE(moved());
    session().gdatum = Date(2013, 1, 1);
    initdph(firm.unit("SK"));
    EXPECT_TRUE(moved());
}

} // namespace
} // namespace tavelorn
