#include "maintenance/structure/upgrade.h"

#include "maintenance/maintenance_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

class Upgrading : public testing::Test {
protected:
    Upgrading() { Database::createAt("A\\").create(model); }
    ~Upgrading() override { Database::closeAll(); }

    UpgradeResult run() {
        UpgradeLog log;
        return aktdb(upgrade, log);
    }

    TemporaryFolder folder;
    TableDefinition model{"SKCISL01", {text("KOD", 6), text("NAZEV", 9)}, {{"KOD", "KOD", TagKind::Primary}}};
    Upgrade upgrade{.templateFolder = "A\\", .targetFolder = "B\\", .mask = "??????01", .suffix = "01"};
};

TEST(NameMask, ComparesOnlyItsOwnLetters) {
    for (const char* mask : {"", "??????01", "SK", "????????????"})
        EXPECT_TRUE(oversoub(mask, "SKCISL01")) << mask;
    for (const char* mask : {"??????00", "sk", "SKCISL011"})
        EXPECT_FALSE(oversoub(mask, "SKCISL01")) << mask;
}

TEST_F(Upgrading, AltersEverySetAndKeepsWhatOnlyTheTargetHas) {
    Database& target = Database::createAt("B\\");
    const TableDefinition old{
        "", {text("KODP", 2), text("KOD", 4)}, {{"STARY", "KODP", TagKind::Primary}, {"MUJ", "KODP"}}};
    target.create(old.named("SKCISL01"));
    target.create(old.named("SKCISL02"));
    target.open("SKCISL02").insert({{Field<QString>{"KOD"}, "A1"}});
    ASSERT_EQ(run(), UpgradeResult::Done);

    const TableDefinition now = target.definition("SKCISL02");
    EXPECT_THAT(now.fields, ElementsAre(text("KODP", 2), text("KOD", 6), text("NAZEV", 9)));
    EXPECT_THAT(now.tags, ElementsAre(model.tags[0], old.tags[1]));
    EXPECT_TRUE(target.open("SKCISL02", "kod").seek("A1"));
    EXPECT_THAT(readText("INSTDB.TXT").split("\r\n"),
                testing::IsSupersetOf<QString>(
                    {"        Aktualizace databáze B\\YKSYSTEM podle vzoru A\\YKSYSTEM",
                     "                Odstravěn primární klíč STARY = KODP tabulky SKCISL02",
                     "                Přidání položky NAZEV C(9,0)  NOT NULL  ověření  zpráva  DEFAULT   do "
                     "tabulky SKCISL01"}));
}

TEST_F(Upgrading, CreatesTablesOnlyWithASuffixAndInPlaceOfFreeOnes) {
    Database& target = Database::createAt("B\\");
    target.create({.name = "SKCISL01", .fields = {text("JINE", 1)}, .free = true});
    upgrade.suffix = "";
    ASSERT_EQ(run(), UpgradeResult::Done);
    EXPECT_TRUE(target.definition("SKCISL01").free);

    upgrade.suffix = "01";
    ASSERT_EQ(run(), UpgradeResult::Done);
    EXPECT_EQ(target.definition("SKCISL01"), model);
}

TEST_F(Upgrading, NeedsBothDatabasesAndTheTargetForItself) {
    ScriptedPrompter script;
    script.expect("Chcete ji vytvořit", Answer::Cancel).expect("Aktualizace je přerušena");
    EXPECT_EQ(run(), UpgradeResult::NoTarget);
    script.expect("Chcete ji vytvořit", Answer::Ok);
    EXPECT_EQ(run(), UpgradeResult::Done);
    EXPECT_EQ(Database::at("B\\").comment(), "SCROHB");

    const std::unique_ptr<Store> other = openStore("B\\");
    EXPECT_THROW(run(), Error);
    upgrade.templateFolder = "C\\";
    EXPECT_EQ(run(), UpgradeResult::NoTemplate);
}

} // namespace
} // namespace tavelorn
