/*
 * Runs the structure upgrade, `aktdb`, against small databases and checks the target's table
 * definitions, its rows and the lines left in INSTDB.TXT. The first fixture creates only the
 * template, so each test decides what the target holds, and may change the shared `upgrade`
 * settings between runs. The second fixture sets up both sides with a number field that loses a
 * decimal, to show that a refused upgrade changes nothing. A separate test covers `oversoub`, the
 * comparison of a table name with a mask.
 */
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
    // The destructor's body runs before the members are destroyed, so the databases are closed
    // while `folder` still exists.
    ~Upgrading() override { Database::closeAll(); }

    UpgradeResult run() {
        UpgradeLog log;
        return aktdb(upgrade, log);
    }

    TemporaryFolder folder;
    TableDefinition model{"SKCISL01", {text("KOD", 6), text("NAZEV", 9)}, {{"KOD", "KOD", TagKind::Primary}}};
    Upgrade upgrade{.templateFolder = "A\\", .targetFolder = "B\\", .mask = "??????01", .suffix = "01"};
};

// A mask shorter than the name fits by its beginning, as "SK" does, and surplus question marks do
// no harm. A letter in the wrong case, a differing digit or a letter past the name's end, as the
// last 1 of "SKCISL011", fails.
TEST(NameMask, ComparesOnlyItsOwnLetters) {
    for (const char* mask : {"", "??????01", "SK", "????????????"})
        EXPECT_TRUE(oversoub(mask, "SKCISL01")) << mask;
    for (const char* mask : {"??????00", "sk", "SKCISL011"})
        EXPECT_FALSE(oversoub(mask, "SKCISL01")) << mask;
}

TEST_F(Upgrading, AltersEverySetAndKeepsWhatOnlyTheTargetHas) {
    Database& target = Database::createAt("B\\");
    // The name is blank because `named()` gives each set its own. KODP and MUJ are unknown to the
    // template and must survive, while STARY has to give way to the template's primary key.
    const TableDefinition old{
        "", {text("KODP", 2), text("KOD", 4)}, {{"STARY", "KODP", TagKind::Primary}, {"MUJ", "KODP"}}};
    target.create(old.named("SKCISL01"));
    target.create(old.named("SKCISL02"));
    target.open("SKCISL02").insert({{Field<QString>{"KOD"}, "A1"}});
    ASSERT_EQ(run(), UpgradeResult::Done);

    // Set 02 is examined although the template holds only SKCISL01: one template table serves the
    // sets of its stem.
    const TableDefinition now = target.definition("SKCISL02");
    EXPECT_THAT(now.fields, ElementsAre(text("KODP", 2), text("KOD", 6), text("NAZEV", 9)));
    EXPECT_THAT(now.tags, ElementsAre(model.tags[0], old.tags[1]));
    // Finding the row through the new tag shows both that it survived the widening of KOD from 4
    // to 6 and that the tag covers older rows.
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
    // The field JINE is not in the template, so equality with `model` at the end proves that the
    // free table was replaced, not altered.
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

    // This second store keeps the target in use until the test ends. The upgrade therefore throws,
    // yet with a missing template it still answers NoTemplate, so that check comes first.
    const std::unique_ptr<Store> other = openStore("B\\");
    EXPECT_THROW(run(), Error);
    upgrade.templateFolder = "C\\";
    EXPECT_EQ(run(), UpgradeResult::NoTemplate);
}

/// A template and a firm in an installation, whose stores are on the tests' database server where
/// TAVELORN_TEST_SERVER names one. The template gives CENA one decimal fewer than the firm has.
class UpgradingDecimals : public testing::Test {
protected:
    UpgradingDecimals() {
        Database& model = Database::createAt("VZOR2\\");
        model.create(codes.named("SKCISL01"));
        model.create(prices(1));
        Database& firm = Database::createAt("FIRMA\\");
        firm.create({"SKCISL01", {text("KOD", 4)}});
        firm.open("SKCISL01").insert({{kod, "ABCD"}});
        firm.create(prices(2));
        for (const Decimal price : {12.30_d, 7_d})
            firm.open("SKZBOZ01").insert({{kod, "A"}, {cena, price}});
    }

    static TableDefinition prices(int decimals) {
        return {"SKZBOZ01", {text("KOD", 6), {"CENA", FieldType::Number, 12, decimals}}};
    }
    static Database& firm() { return Database::at("FIRMA\\"); }
    // Rows are addressed by record number; row 2 is the price 7 that the constructor inserts
    // second, and the refusal message names that number.
    static void price(RecordNumber row, Decimal price) {
        Cursor prices = firm().open("SKZBOZ01");
        prices.goTo(row);
        prices.update({{cena, price}});
    }
    static std::vector<Decimal> stored() {
        std::vector<Decimal> values;
        for (const Record& row : firm().open("SKZBOZ01").all())
            values.push_back(row[cena]);
        return values;
    }
    static UpgradeResult run() {
        UpgradeLog log;
        return aktdb({.templateFolder = "VZOR2\\", .targetFolder = "FIRMA\\", .mask = "??????01"}, log);
    }

    static constexpr Field<QString> kod{"KOD"};
    static constexpr Field<Decimal> cena{"CENA"};
    TestInstallation installation{maintenanceModules};
    TableDefinition codes{"", {text("KOD", 6)}};
};

TEST_F(UpgradingDecimals, RefusesWholeANumberThatFewerDecimalsWouldRound) {
    // With one decimal 1234567.89 would become 1234567.9, and -0.01 would vanish into zero. Row 1
    // is no obstacle, since 12.30 loses only a zero.
    for (const Decimal lost : {1234567.89_d, -0.01_d}) {
        price(2, lost);
        const std::string message = "Strukturu tabulky SKZBOZ01 nelze změnit kvůli záznamu číslo 2. Číslo " +
                                    lost.toString().toStdString() +
                                    " by se v poli CENA (N 12,1) zaokrouhlilo.";
        EXPECT_THAT([] { (void)run(); }, testing::ThrowsMessage<StorageError>(testing::HasSubstr(message)));
        EXPECT_EQ(firm().definition("SKZBOZ01"), prices(2));
        // SKCISL01 could be widened without loss, so its old width shows that the numbers are
        // checked before the first table is altered.
        EXPECT_EQ(firm().definition("SKCISL01").fields[0].width, 4) << "altered before the refusal";
        EXPECT_THAT(stored(), ElementsAre(12.30_d, lost));
        EXPECT_TRUE(readText("INSTDB.TXT")
                        .contains(QString::fromStdString(message) +
                                  " Aktualizace je přerušena, databáze zůstává beze změny."));
    }
    // The second decimal of 7.50 is zero, so nothing is rounded and the same upgrade now goes
    // through.
    price(2, 7.50_d);
    ASSERT_EQ(run(), UpgradeResult::Done);
    EXPECT_EQ(firm().definition("SKZBOZ01"), prices(1));
    EXPECT_EQ(firm().definition("SKCISL01").fields[0].width, 6);
    EXPECT_EQ(firm().open("SKCISL01").record()[kod], "ABCD") << "a widened field keeps its texts";
    EXPECT_THAT(stored(), ElementsAre(12.3_d, 7.5_d)) << "numbers that keep their digits convert";
}

} // namespace
} // namespace tavelorn
