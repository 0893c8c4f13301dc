// The report layouts a firm gets from the templates, the rows poured from one data folder into another, and
// two data folders swapped through the backup folder.

#include "maintenance/maintenance_test.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

class DataSwap : public testing::Test {
protected:
    static void put(const QString& folder, const QString& file) {
        makeFolder(folder);
        writeBytes(folder + "\\" + file, folder.toUtf8());
    }
    static void call(const char* routine, std::vector<Value> arguments) {
        registry().call(routine, arguments);
    }

    TestInstallation installation{maintenanceModules};
    ScriptedPrompter script;
    const Field<QString> kod{"KOD"};
    const Field<QString> jine{"JINE"};
};

// Without an argument the forms folder is OKNA; without the templates' layouts it is only made, and with them
// it gets both files of each layout that it lacks, nothing else.
TEST_F(DataSwap, AFormsFolderIsMadeAndGetsBothFilesOfEachLayout) {
    removeFolder("VZOR\\OKNA");
    removeFolder("OKNA");
    call("tvotokna", {Value("")});
    EXPECT_TRUE(folderExists("OKNA"));
    EXPECT_THAT(listFiles("OKNA"), IsEmpty());

    for (const char* file : {"FAKTURA.FRX", "FAKTURA.FRT", "STITEK.LBX", "STITEK.LBT", "POPIS.TXT"})
        put("VZOR\\OKNA", file);
    call("tvotokna", {Value("  FORMY  ")});
    EXPECT_THAT(listFiles("FORMY"), ElementsAre("FAKTURA.FRT", "FAKTURA.FRX"));
}

// A table of both folders gets the old folder's rows, deleted ones marked still, by field name; a table that
// only the new folder has keeps its rows, and one that only the old folder has is not brought over.
TEST_F(DataSwap, RowsArePouredOnlyIntoTablesThatBothFoldersHave) {
    Database& old = Database::createAt("STARA\\");
    Database& fresh = Database::createAt("NOVA\\");
    old.create({"SKCISL01", {text("KOD", 4)}});
    fresh.create({"SKCISL01", {text("KOD", 4), text("JINE", 3)}});
    old.create({"OBJEN01", {text("KOD", 4)}});
    fresh.create({"NOVE01", {text("KOD", 4)}});
    Cursor oldCodes = old.open("SKCISL01");
    for (const char* code : {"A", "B", "C"})
        oldCodes.insert({{kod, code}});
    oldCodes.goTo(2);
    oldCodes.remove();
    fresh.open("SKCISL01").insert({{kod, "X"}, {jine, "yyy"}});
    fresh.open("NOVE01").insert({{kod, "N"}});
    old.open("OBJEN01").insert({{kod, "O"}});

    call("pripojdata", {Value("STARA\\"), Value("NOVA\\")});

    Cursor poured = fresh.open("SKCISL01");
    poured.showDeleted();
    QStringList rows;
    for (const Record& row : poured.all())
        rows << row[kod] + "/" + row[jine];
    EXPECT_THAT(rows, ElementsAre("A/", "B/", "C/"));
    ASSERT_TRUE(poured.goTo(2));
    EXPECT_TRUE(poured.isDeleted());
    EXPECT_EQ(poured[kod], "B");
    EXPECT_THAT(column(fresh.open("NOVE01"), "KOD"), ElementsAre("N"));
    EXPECT_FALSE(fresh.has("OBJEN01"));
}

// A folder not given is refused before anything is touched.
TEST_F(DataSwap, AFolderNotGivenIsRefused) {
    put("A", "a.txt");
    put("B", "b.txt");
    for (const char* routine : {"pripojdata", "rendata"}) {
        for (const auto& [one, other] : {std::pair{"", "B\\"}, std::pair{"A\\", ""}}) {
            SCOPED_TRACE(std::string(routine) + " " + one + "|" + other);
            script.expect("SYSTEM 111");
            if (QString(routine) == "rendata")
                call(routine, {Value(one), Value(other), Value(false)});
            else
                call(routine, {Value(one), Value(other)});
            script.verify();
        }
    }
    EXPECT_THAT(listFiles("A"), ElementsAre("a.txt"));
    EXPECT_THAT(listFiles("B"), ElementsAre("b.txt"));
    EXPECT_FALSE(folderExists("TEMPDATA"));
}

// Without the exchange flag the new data take the old folder's place, the old data stay in the backup until
// the next swap empties it, and the user is told.
TEST_F(DataSwap, ASwapWithoutExchangeKeepsTheOldDataOnlyUntilTheNextSwap) {
    put("A", "a.txt");
    put("B", "b.txt");
    script.expect("TEMPDATA"); // told where the old data stay
    call("rendata", {Value("A\\"), Value("B\\"), Value(false)});
    script.verify();
    EXPECT_THAT(listFiles("A"), ElementsAre("b.txt"));
    EXPECT_THAT(listFiles("B"), IsEmpty());
    EXPECT_THAT(listFiles("TEMPDATA"), ElementsAre("a.txt"));

    put("B", "c.txt");
    script.expect("TEMPDATA"); // told where the old data stay
    call("rendata", {Value("A\\"), Value("B\\"), Value(false)});
    script.verify();
    EXPECT_THAT(listFiles("A"), ElementsAre("c.txt"));
    EXPECT_THAT(listFiles("TEMPDATA"), ElementsAre("b.txt"));
}

// Only files move in a swap: a subfolder of the old folder stays there under the new data, one of the new
// folder stays in the new folder, and the backup gets neither; with the exchange flag the old files come into
// the new folder beside its subfolder.
TEST_F(DataSwap, ASwapMovesFilesAndLeavesSubfoldersWhereTheyAre) {
    put("A", "a.txt");
    put("A\\STARA", "s.txt");
    put("B", "b.txt");
    put("B\\NOVA", "n.txt");
    call("rendata", {Value("A\\"), Value("B\\"), Value(true)});
    EXPECT_THAT(listFiles("A"), ElementsAre("b.txt"));
    EXPECT_THAT(listFiles("B"), ElementsAre("a.txt"));
    EXPECT_THAT(listFiles("A\\STARA"), ElementsAre("s.txt"));
    EXPECT_THAT(listFiles("B\\NOVA"), ElementsAre("n.txt"));
    EXPECT_FALSE(folderExists("TEMPDATA\\STARA"));
    EXPECT_FALSE(folderExists("A\\NOVA"));
    EXPECT_THAT(listFiles("TEMPDATA"), IsEmpty());
}

} // namespace
} // namespace tavelorn
