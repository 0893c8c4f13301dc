/*
 * Tests what is particular to the SQLite store: its files, their permissions, its query plans, and
 * its behaviour when the file is damaged or the disk full. The fixture makes a small store and
 * closes it, and each test then reaches it through the Store interface, by plain SQL or as raw
 * bytes. Where another account, a dying process or a limit on file size is needed, a child process
 * takes commands as text and answers with a result or "failed: " and the message. Permissions must
 * be opened before the child gives up root.
 */
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/sqlite/connection.h"
#include "platform/storage/sqlite/table_sql.h"
#include "platform/storage/store_fixture.h"
#include "support/child_process.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace tavelorn {
namespace {

using namespace sqlite;
using testing::ElementsAre;
using testing::IsEmpty;

const QString file = "DATA\\YKSYSTEM.DBC";

/// A closed store whose table ZBOZI has one row.
class SqliteFile : public testing::Test {
protected:
    // The store is local to the constructor and so is closed before a test begins. The tests that
    // read or overwrite the raw bytes of the file depend on that.
    SqliteFile() {
        const std::unique_ptr<Store> store = createStore("DATA\\");
        store->create(goodsTable());
        store->append("ZBOZI", store->shape("ZBOZI")->newRecord().set(kod, "Čaj").set(stav, -12.5_d));
    }

    /// One column of each row.
    static QStringList bySql(const QString& sql, int column = 0) {
        Connection connection(resolvePath(file), file, Connection::Mode::ReadWrite);
        Statement statement(connection, sql);
        QStringList rows;
        for (sqlite::Run run(statement); run.step();)
            rows << run.text(column);
        return rows;
    }

    static void permit(const QString& path, int mode) {
        std::filesystem::permissions(resolvePath(path).toStdString(), std::filesystem::perms(mode));
    }
    /// A store is made for its owner and group alone; the other account reads it as a clerk of the group.
    static void letOthersRead() {
        permit("DATA", 0755);
        // In WAL mode a reader needs the two side files as well as the database itself.
        for (const char* suffix : {"", "-wal", "-shm"})
            permit(file + suffix, 0644);
    }

    // Declared before the child process, so the folder is made first and removed last.
    TemporaryFolder folder;
    ChildProcess user{"store_user"};
};

TEST_F(SqliteFile, IsLegibleToPlainSql) {
    EXPECT_EQ(storeNameIn("data"), "YKSYSTEM");
    // KOD is six characters wide, but its padding does not show in the file: one blank separates
    // the code from the number.
    EXPECT_THAT(bySql("SELECT row$ || ' ' || kod || ' ' || stav FROM zbozi"), ElementsAre("1 Čaj -12.5"));
    EXPECT_THAT(bySql("PRAGMA journal_mode"), ElementsAre("wal"));
}

TEST_F(SqliteFile, AnInnerTransactionMayChangeMegabytes) {
    const std::unique_ptr<Store> store = openStore("DATA\\");
    inTransaction(*store, [&] {
        store->create({"TEXTY", {FieldDefinition::parse("TEXT", "M")}});
        // A thousand rows of 3000 letters make about 3 MB, all rewritten by the inner transaction
        // while the outer one, which also created the table, is still open.
        for (int row = 0; row < 1000; ++row)
            store->append("TEXTY", store->shape("TEXTY")->newRecord().setValue("TEXT", QString(3000, u'a')));
        inTransaction(*store, [&] {
            for (const StoredRow& stored : store->read("TEXTY", {.limit = 1000})) {
                StoredRow changed = stored;
                changed.record.setValue("TEXT", QString(3000, u'b'));
                store->update("TEXTY", stored, changed);
            }
        });
    });
    EXPECT_EQ(store->fetch("TEXTY", 1000)->record.value("TEXT").text().back(), u'b');
}

// Compares SQLite's own account of each query. "SEARCH" means that it seeks where a "SCAN" would
// walk the whole table, and a sort would add a line of its own to the plan, so the exact
// comparison rules out both.
TEST_F(SqliteFile, EveryScanIsASeekWithoutSorting) {
    const TableSql sql(goodsTable(), "ZBOZI");
    for (const bool backwards : {false, true}) {
        const QString byTag = "SEARCH ZBOZI USING INDEX index$ZBOZI$SKUPINA ";
        const QString beyond = backwards ? "rowid<?" : "rowid>?";
        const auto plan = [&](Scan::Bounds bounds, int tag) {
            // Column 3 of EXPLAIN QUERY PLAN holds the description of each step. The tag is an
            // index into the tags of goodsTable(): 1 is SKUPINA, and -1 stands for reading by row
            // number without a tag.
            return bySql("EXPLAIN QUERY PLAN " + sql.select({bounds, tag, backwards}, {0, 2}), 3).join(u'\n');
        };
        using enum Scan::Bounds;
        EXPECT_EQ(plan(BeyondNumber, -1), "SEARCH ZBOZI USING INTEGER PRIMARY KEY (" + beyond + ")");
        // Only within one key does the direction show in the plan, because there the row number
        // bounds the scan.
        EXPECT_EQ(plan(WithinKey, 1), byTag + "(key$SKUPINA=? AND " + beyond + ")");
        EXPECT_EQ(plan(FromKey, 1), byTag + "(key$SKUPINA>?)");
        EXPECT_EQ(plan(KeyRange, 1), byTag + "(key$SKUPINA>? AND key$SKUPINA<?)");
    }
}

TEST_F(SqliteFile, AMissingStoreIsNotMadeByOpening) {
    makeFolder("PRAZDNA");
    EXPECT_THAT([] { openStore("PRAZDNA"); }, failsAs(Reason::Missing, "PRAZDNA"));
    EXPECT_THAT([] { openStore("NENI"); }, failsAs(Reason::Missing, "NENI"));
    // SQLite can create a missing file when it opens one, so the folder is checked for leftovers
    // as well.
    EXPECT_THAT(listFiles("PRAZDNA"), IsEmpty());
    EXPECT_FALSE(folderExists("NENI"));
}

TEST_F(SqliteFile, AnExistingStoreIsNotReplaced) {
    // The folder already holds a store of another name, and the error names that one.
    EXPECT_THAT([] { createStore("DATA", "JINA"); }, failsAs(Reason::Other, "YKSYSTEM"));
    EXPECT_EQ(codes(*openStore("DATA")), "Čaj");
}

TEST_F(SqliteFile, ADamagedStoreIsReportedAndLeftAlone) {
    const QByteArray sound = readBytes(file);
    const QByteArray firstPage = sound.left(4096);
    const QByteArray noise(sound.size() - firstPage.size(), '\x55');
    // The four cases are an empty file, noise without a header, a valid first page with nothing
    // after it, and a valid first page followed by noise. SQLite takes an empty file for a new
    // database, so that case must be recognised apart. A good header can let the opening succeed,
    // so a write follows it.
    for (const QByteArray& damaged : {QByteArray(), noise, firstPage, QByteArray(firstPage + noise)}) {
        writeBytes(file, damaged);
        EXPECT_THAT([] { addGoods(*openStore("DATA"), "B"); },
                    failsAs(Reason::Damaged, "YKSYSTEM.DBC je poškozená"));
        EXPECT_TRUE(readBytes(file) == damaged);
    }
}

TEST_F(SqliteFile, TheCheckOfPagesFindsAPageOfZerosThatOpeningPassesBy) {
    {
        // The block closes the store before its bytes are read. Closing the last connection brings
        // the write-ahead log into the main file; before that the rows might not be there.
        const std::unique_ptr<Store> store = openStore("DATA");
        inTransaction(*store, [&] {
            for (int row = 0; row < 400; ++row)
                addGoods(*store, "R" + QString::number(row), QString::number(row % 50));
        });
        store->checkPages(std::chrono::seconds(5));
    }
    constexpr qsizetype page = 4096;
    QByteArray bytes = readBytes(file);
    ASSERT_GE(bytes.size(), 8 * page);
    // Dividing before multiplying puts the offset at the start of a page: a file of 21 pages gives
    // page index 10, so offset 40960. With at least 8 pages this stays well clear of the first
    // one, which opening needs.
    bytes.replace(bytes.size() / page / 2 * page, page, QByteArray(page, 0));
    writeBytes(file, bytes);

    const std::unique_ptr<Store> store = openStore("DATA");
    EXPECT_THAT([&] { store->checkPages(std::chrono::seconds(5)); },
                failsAs(Reason::Damaged, "YKSYSTEM.DBC je poškozená (Page "));
}

TEST_F(SqliteFile, ATextThatRowsRepeatIsReadAsEachOfThemHoldsIt) {
    // A reader shares a text that it has just read with the rows that repeat it, so texts that differ in
    // their first letter only, or in a letter beyond ASCII, must never be taken for one another.
    const std::unique_ptr<Store> store = openStore("DATA");
    const QStringList often{"A1", "B1", "A2", "Ca", "Ča", "Čá", "A", "K1", "K2", "K3", "K4"};
    // The row made by the fixture comes first and has a blank group.
    QStringList written{""};
    for (int row = 0; row < 40; ++row) {
        // Squares modulo 11 repeat texts both at once and after others: rows 4 to 7 give the
        // indexes 5, 3, 3, 5, so "Čá", "Ca", "Ca", "Čá".
        written << often.at(row * row % often.size());
        addGoods(*store, "R" + QString::number(row), written.back());
    }
    QStringList read;
    for (const StoredRow& row : store->read("ZBOZI", {.limit = 100}))
        read << row.record[skupina];
    EXPECT_EQ(read, written);
}

TEST_F(SqliteFile, ASpoiltValueIsNotReadAsBlank) {
    // SQLite stores a text in a numeric column when it cannot convert it, so a reader can meet one
    // there. It must report the field and not pass it off as zero.
    bySql("UPDATE zbozi SET stav = 'hodně'");
    EXPECT_THAT([] { codes(*openStore("DATA")); }, failsAs(Reason::Damaged, "STAV"));
}

TEST_F(SqliteFile, AReadOnlyStoreCanBeReadButNotChanged) {
    // The writer stays open throughout, which keeps the side files in place and its sign alive for
    // the child to look at.
    const std::unique_ptr<Store> writer = openStore("DATA");
    ASSERT_TRUE(writer->tryHoldSign("_PRIHL01"));
    const QByteArray before = readBytes(file);
    const QStringList files = listFiles("DATA");
    permit(folder.path(), 0755);
    letOthersRead();
    // The lock and sign files are made writable, so the refusals below come from the rights to the
    // database or its folder.
    permit("DATA\\YKSYSTEM.LCK", 0666);
    permit("DATA\\_PRIHL01.UID", 0666);
    ASSERT_EQ(user.ask("leave-root"), "ok");

    // Either obstacle alone makes the store read-only: a folder that takes no new files, or a
    // database file that cannot be written.
    for (const auto& [ofFolder, ofFile] : {std::pair{0555, 0666}, {0777, 0444}}) {
        permit("DATA", ofFolder);
        permit(file, ofFile);
        ASSERT_EQ(user.ask("open"), "ok");
        EXPECT_EQ(user.ask("rows"), "1");
        EXPECT_EQ(user.ask("append B"), "failed: Do databáze " + file + " nelze zapisovat, je jen ke čtení.");
        EXPECT_EQ(user.ask("hold-sign _PRIHL02"),
                  "failed: Do databáze " + file + " nelze zapisovat, je jen ke čtení.");
        EXPECT_EQ(user.ask("sign-lives _PRIHL01"), "yes");
        // The refused sign must not leave a file behind, and looking at the living one must not
        // remove its file.
        EXPECT_EQ(listFiles("DATA"), files);
    }
    EXPECT_TRUE(readBytes(file) == before);
}

TEST_F(SqliteFile, ASignOfLifeIsAFileBesideTheStoreThatALookClearsAwayOnceItsOwnerIsDead) {
    const std::unique_ptr<Store> store = openStore("DATA");
    ASSERT_TRUE(store->tryHoldSign("_PRIHL01"));
    EXPECT_TRUE(fileExists("DATA\\_PRIHL01.UID"));
    store->releaseSign("_PRIHL01");
    EXPECT_FALSE(fileExists("DATA\\_PRIHL01.UID"));

    ASSERT_EQ(user.ask("open"), "ok");
    ASSERT_EQ(user.ask("hold-sign _PRIHL01"), "ok");
    // A killed process cannot clean up, so its file stays. The file is checked before signLives(),
    // because that call is what removes it.
    user.kill();
    EXPECT_TRUE(fileExists("DATA\\_PRIHL01.UID"));
    EXPECT_FALSE(store->signLives("_PRIHL01"));
    EXPECT_FALSE(fileExists("DATA\\_PRIHL01.UID"));
}

/// The mask of most accounts would let every account of the machine read a store made under it.
TEST_F(SqliteFile, AnotherAccountReadsNothingOfAStoreMadeUnderTheUsualMask) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "another account needs root";
    // The fixture made its store under the mask of the test run, so it is removed and made again
    // under 022. The mask belongs to the whole process and is put back once the table exists.
    removeStore("DATA\\");
    removeFolder("DATA");
    const mode_t mask = ::umask(022);
    const std::unique_ptr<Store> writer = createStore("DATA\\");
    writer->create(goodsTable());
    ::umask(mask);
    addGoods(*writer, "B");
    // Listed while the writer is open, since the side files are there only as long as a connection
    // needs them.
    const QStringList files = listFiles("DATA");
    EXPECT_THAT(files, testing::IsSupersetOf({"YKSYSTEM.DBC", "YKSYSTEM.DBC-wal", "YKSYSTEM.DBC-shm"}));
    for (const QString& name : files)
        EXPECT_EQ(int(std::filesystem::status(resolvePath("DATA\\" + name).toStdString()).permissions() &
                      std::filesystem::perms::others_all),
                  0)
            << name.toStdString();

    // The surrounding folder is opened to everyone, so the refusal can only come from DATA itself
    // or the files in it.
    permit(folder.path(), 0755);
    ASSERT_EQ(user.ask("leave-root"), "ok");
    const QString opened = user.ask("open");
    EXPECT_TRUE(opened.startsWith("failed: ")) << opened.toStdString();
}

TEST_F(SqliteFile, AReaderWithoutTheRightToWriteFollowsAWriter) {
    const std::unique_ptr<Store> writer = openStore("DATA");
    addGoods(*writer, "B");
    permit(folder.path(), 0755);
    letOthersRead();
    permit(file, 0444);
    ASSERT_EQ(user.ask("leave-root"), "ok");
    ASSERT_EQ(user.ask("open"), "ok");
    // The child opens the store once and then sees each commit of the writer: the row of the
    // fixture and B, then C as well.
    EXPECT_EQ(user.ask("rows"), "2");
    addGoods(*writer, "C");
    EXPECT_EQ(user.ask("rows"), "3");
}

// Built from `file`, which has to be defined above it, as constants of one file are initialised in
// order.
const QString diskIsFull = "failed: Do databáze " + file + " nelze zapsat, na disku není místo.";

TEST_F(SqliteFile, AFullDiskFailsTheCommitAndChangesNothing) {
    for (const char* command : {"open", "limit-files 100000", "begin", "append B", "append-megabytes 1"})
        ASSERT_EQ(user.ask(command), "ok");
    // The megabyte is accepted while the transaction is open and hits the limit only at the
    // commit. B fits by itself but must be lost along with it.
    EXPECT_EQ(user.ask("commit"), diskIsFull);
    EXPECT_EQ(user.ask("rows"), "1");

    ASSERT_EQ(user.ask("limit-files 0"), "ok");
    EXPECT_EQ(user.ask("append C"), "ok");
    EXPECT_EQ(codes(*openStore("DATA")), "Čaj C");
    EXPECT_THAT(bySql("PRAGMA integrity_check"), ElementsAre("ok"));
}

TEST_F(SqliteFile, AFullDiskInANestedTransactionFailsTheOuterOne) {
    for (const char* command : {"open", "limit-files 100000", "begin", "append B", "begin"})
        ASSERT_EQ(user.ask(command), "ok");
    // Here the write fails before any commit, because SQLite has to move changed pages out of
    // memory while the transaction runs.
    EXPECT_EQ(user.ask("append-megabytes 12"), diskIsFull); // more than SQLite holds back in memory
    ASSERT_EQ(user.ask("rollback"), "ok");
    ASSERT_EQ(user.ask("limit-files 0"), "ok");

    // The limit is already lifted, so these failures come from the outer transaction, which
    // remembers that it is lost. If it went on, C could be committed without B. The failed commit
    // ends it, and D is then written as usual.
    for (const char* command : {"append C", "begin", "commit"})
        EXPECT_EQ(user.ask(command), diskIsFull) << command;
    EXPECT_EQ(user.ask("append D"), "ok");
    EXPECT_EQ(codes(*openStore("DATA")), "Čaj D");
}

TEST_F(SqliteFile, AFullDiskLeavesNoHalfMadeStore) {
    // The limit leaves room for one page of 4096 bytes but not two, so the making of the store
    // breaks off partway.
    ASSERT_EQ(user.ask("limit-files 5000"), "ok");
    EXPECT_THAT(user.ask("create NOVA").toStdString(), testing::HasSubstr("na disku není místo"));
    EXPECT_THAT(listFiles("NOVA", "*.DBC*"), IsEmpty());
}

} // namespace
} // namespace tavelorn
