/*
 * Checks how databases are found by folder, closed, searched for tables and copied. `Database::at`
 * returns the one open object for a folder or opens it, so a closed database fails through old
 * references, while asking by path opens a new one. Temporary tables belong to a shared database
 * that `closeAll` empties, whereas a scratch table lives as long as a cursor holds it.
 */
#include "stock_fixture.h"

#include "platform/files/files.h"

namespace tavelorn {
namespace {

using Databases = StockFixture;

TEST_F(Databases, AreOnePerFolderHoweverItIsSpelled) {
    for (const QString& spelling : Texts{"data", "DATA\\", ".\\Data\\..\\data", folder.path() + "/DATA/"})
        EXPECT_EQ(&Database::at(spelling), &data) << spelling;
    // Creating over an existing database and opening a missing one both throw; only `atOrCreate`
    // accepts either.
    EXPECT_THROW(Database::createAt("data"), StorageError);
    EXPECT_THROW(Database::at("JINA"), StorageError);

    const TemporaryFolder anotherInstallation;
    // The same relative name now means a folder in the new installation, where no database exists
    // yet.
    EXPECT_FALSE(Database::existsAt("data"));
    EXPECT_NE(&Database::atOrCreate("data"), &data);
}

TEST_F(Databases, FailClearlyOnceClosedAndOpenAgain) {
    Cursor rows = stockWith({"A"});
    {
        const Transaction unfinished(data);
        rows.update({{kod, "B"}});
        // Closed with the transaction still open, so its update is lost; the transaction object
        // ends afterwards and must cope with that.
        Database::close("data");
    }
    EXPECT_THROW(rows.record(), StorageError);
    EXPECT_THROW(data.open("SKSTAV01"), StorageError);
    EXPECT_EQ(openTable("DATA\\SKSTAV01")[kod], "A");
}

TEST_F(Databases, LetGoOfWhatIsKeptOfThemWhenClosed) {
    const auto tree = std::make_shared<Texts>(Texts{"NAR", "RUC"});
    // Watches the value without keeping it alive, so that the count tells whether the database let
    // go.
    const std::weak_ptr<Texts> held = tree;
    data.keptWhileOpen("tree") = tree;
    Database::createAt("JINA\\").keptWhileOpen("tree") = std::make_shared<Texts>();
    EXPECT_EQ(*std::any_cast<std::shared_ptr<Texts>>(Database::at("data").keptWhileOpen("tree")), *tree);
    EXPECT_FALSE(data.keptWhileOpen("list").has_value());

    Database::close("data");
    EXPECT_EQ(held.use_count(), 1) << "only the test holds it now";
    EXPECT_THROW(data.keptWhileOpen("tree"), StorageError);
    EXPECT_FALSE(Database::at("data").keptWhileOpen("tree").has_value());
    EXPECT_TRUE(Database::at("JINA").keptWhileOpen("tree").has_value()) << "another firm's stays";
    Database::closeAll();
    EXPECT_FALSE(Database::at("JINA").keptWhileOpen("tree").has_value());
}

TEST_F(Databases, FindTablesByPathAndMask) {
    data.create(stockDefinition("_ABC1234.UDF"));
    data.create(stockDefinition("syjedn00.dbf"));
    Database::createAt("").create(stockDefinition("TRIDY"));
    Database::temporary().create(stockDefinition("_PRAC001"));

    for (const char* path :
         {"data\\skstav01.DBF", "DATA\\_abc1234.udf", "TRIDY", "_PRAC001", "TEMP\\_PRAC001.DBF"}) {
        EXPECT_TRUE(tableExists(path)) << path;
        EXPECT_TRUE(openTable(path, "kod").atEnd()) << path;
    }
    // Another extension than DBF must be written out, a bare name is not looked for in DATA, and
    // JINA has no database.
    for (const char* path : {"DATA\\_ABC1234", "SKSTAV01", "JINA\\SKSTAV01"}) {
        EXPECT_FALSE(tableExists(path)) << path;
        EXPECT_THROW(openTable(path), StorageError) << path;
    }
    // Eight characters ending in 00: SKSTAV01 has the length but not the ending.
    EXPECT_EQ(data.tables("??????00.DBF"), QStringList{"SYJEDN00"});
    EXPECT_EQ(data.tables("*.DBF"), (QStringList{"SKSTAV01", "SYJEDN00"}));
    EXPECT_EQ(data.tables().size(), 3);
}

TEST_F(Databases, NoticeWhatAnotherProcessDidToTheCatalogue) {
    stockWith({"A"});
    const std::unique_ptr<Store> other = openStore("DATA");
    TableDefinition tagged = stockDefinition();
    tagged.tags.push_back({"DATUM", "DTOS(DATUM)"});
    other->alter(tagged);
    // The tag was added through the other connection after `data` knew the table, so its
    // remembered definition must be renewed.
    EXPECT_EQ(data.open("SKSTAV01", "datum")[kod], "A");
    other->drop("SKSTAV01");
    EXPECT_FALSE(data.has("SKSTAV01"));
}

TEST_F(Databases, KeepTemporaryTablesByNameAndScratchTablesByTheirCursors) {
    stockWith({"B", "A"});
    data.copyTable("SKSTAV01", Database::temporary(), "_kopie");
    Cursor first = openTable("_KOPIE");
    TableDefinition tagged = Database::temporary().definition("_KOPIE");
    tagged.tags = {{"OPACNE", "-STAV"}};
    Database::temporary().alter(tagged);
    // By −STAV the row A, with stock 2, comes first and is the one removed. `first`, opened before
    // the alteration, must see that too.
    openTable("_KOPIE", "opacne").remove();
    EXPECT_EQ(codesOf(first.all()), Texts{"B"});

    // The first cursor is gone after this line, so the reopened one alone keeps the scratch
    // database alive, even through `closeAll`.
    Cursor scratch = makeScratchTable(tagged.fields, tagged.tags).openAgain("opacne");
    scratch.insert({{kod, "C"}});
    Database::closeAll();
    EXPECT_FALSE(tableExists("_KOPIE"));
    EXPECT_EQ(scratch[kod], "C");
    const std::weak_ptr<Database> holder = scratch.database().weak_from_this();
    // Replaces the last cursor of the scratch table, which must free its database.
    scratch = std::move(first);
    EXPECT_TRUE(holder.expired());
}

TEST_F(Databases, CopyThemselvesWholeOrNotAtAll) {
    stockWith({"A", "B"}).remove();
    data.setComment("verze 3");
    Database& copy = data.copyTo("KOPIE");
    EXPECT_EQ(copy.comment(), "verze 3");
    // The cursor opens on record 2 because record 1 is deleted, a mark the copy has to carry over.
    EXPECT_EQ(copy.open("SKSTAV01").recordNumber(), 2);

    Database::close("KOPIE");
    QByteArray bytes = readBytes("KOPIE\\YKSYSTEM.DBC");
    // The replacement is as long as the original, so nothing else in the file moves. The database
    // still opens, and the broken expression shows only when it is copied.
    writeBytes("KOPIE\\YKSYSTEM.DBC", bytes.replace("UPPER(NAZEV)", "UPPER(+++++)"));
    Database& damaged = Database::at("KOPIE");
    EXPECT_THROW(damaged.copyTo("DRUHA"), StorageError);
    // A copy that fails midway must leave no database behind.
    EXPECT_FALSE(Database::existsAt("DRUHA"));
}

} // namespace
} // namespace tavelorn
