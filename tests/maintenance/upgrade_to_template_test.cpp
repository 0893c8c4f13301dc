// A firm's database brought to a template's structure: which tables take part, what is created, what is left,
// what the log tells and what a caller gets back.

#include "maintenance/maintenance_test.h"
#include "maintenance/structure/upgrade.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

class UpgradeToTemplate : public testing::Test {
protected:
    UpgradeToTemplate() { Database::createAt("A\\").create(model); }

    static UpgradeResult run(const Upgrade& upgrade) {
        UpgradeLog log;
        return aktdb(upgrade, log);
    }
    static QStringList log() { return readText("INSTDB.TXT").split("\r\n"); }

    TestInstallation installation{maintenanceModules, Firms::None};
    TableDefinition model{"SKCISL01",
                          {text("KOD", 6), text("NAZEV", 9)},
                          {{"KOD", "KOD", TagKind::Primary},
                           {"NAZEV", "NAZEV", TagKind::Regular},
                           {"EAN", "NAZEV+KOD", TagKind::Candidate}}};
    Upgrade upgrade{.templateFolder = "A\\", .targetFolder = "B\\", .mask = "??????01", .suffix = "01"};
};

// A "?" takes any one character, every other character must be that very one, and the name must reach the
// end of every run of them; what lies beyond the mask is not looked at.
TEST_F(UpgradeToTemplate, ANameFitsAMaskByEachOfItsOwnCharacters) {
    const struct {
        const char* mask;
        const char* name;
        bool fits;
    } cases[] = {{"", "", true},
                 {"????", "", true},
                 {"????????", "SK", true},
                 {"SKCISL01", "SKCISL01", true},
                 {"SK??SL", "SKCISL01", true},
                 {"??????0", "SKCISL01", true},
                 {"??CI", "SKCISL01", true},
                 {"SK??SX", "SKCISL01", false},
                 {"??ci", "SKCISL01", false},
                 {"??????01", "SKCISL", false},
                 {"??????01", "SKCISL0", false},
                 {"S", "", false}};
    for (const auto& [mask, name, fits] : cases) {
        EXPECT_EQ(oversoub(mask, name), fits) << mask << " / " << name;
        EXPECT_EQ(registry().call("oversoub", {Value(mask), Value(name)}), Value(fits))
            << mask << " / " << name;
    }
}

// What the registered routine answers: -1 without the template, -2 when the target may not be made, and true.
TEST_F(UpgradeToTemplate, TellsItsCallerAndTheLogWhichDatabaseIsMissing) {
    auto call = [](const char* templateFolder, bool withoutQuestions) {
        return registry().call("aktdb",
                               {Value(templateFolder), Value(" YKSYSTEM "), Value(" B\\ "), Value("YKSYSTEM"),
                                Value("??????01"), Value("01"), Value(withoutQuestions), Value(false)});
    };
    EXPECT_EQ(call("C\\", true), Value(-1));
    EXPECT_THAT(log(),
                IsSupersetOf<QString>({"        Aktualizace databáze B\\YKSYSTEM podle vzoru C\\YKSYSTEM",
                                       "        Zdrojová databáze C\\YKSYSTEM.DBC nebyla nalezena."}));
    EXPECT_FALSE(Database::existsAt("B\\"));

    {
        ScriptedPrompter script;
        script.expect("Chcete ji vytvořit", Answer::Cancel).expect("Aktualizace je přerušena");
        EXPECT_EQ(call("A\\", false), Value(-2));
    }
    EXPECT_TRUE(
        log().contains("        Cílová databáze B\\YKSYSTEM.DBC nebyla nalezena. Aktualizace je přerušena."));
    EXPECT_FALSE(Database::existsAt("B\\"));

    EXPECT_EQ(call("A\\", true), Value(true));
    EXPECT_THAT(log(), IsSupersetOf<QString>({"        Vytvoření cílové databáze B\\YKSYSTEM",
                                              "            Vytvořena nová tabulka B\\SKCISL01"}));
    EXPECT_EQ(Database::at("B\\").comment(), "SCROHB");
    EXPECT_EQ(Database::at("B\\").definition("SKCISL01"), model);
}

// A second run finds the structure as it is and rebuilds only the template's tags, and says so.
TEST_F(UpgradeToTemplate, RunAgainRebuildsOnlyTheTemplatesTags) {
    upgrade.withoutQuestions = true;
    ASSERT_EQ(run(upgrade), UpgradeResult::Done);
    removeFile("INSTDB.TXT");
    ASSERT_EQ(run(upgrade), UpgradeResult::Done);

    EXPECT_EQ(Database::at("B\\").definition("SKCISL01"), model);
    const QStringList lines = log();
    EXPECT_THAT(lines,
                IsSupersetOf<QString>({"            Kontrola souboru SKCISL01",
                                       "                Odstravěn primární klíč KOD = KOD tabulky SKCISL01",
                                       "                Odstravěn index NAZEV = NAZEV tabulky SKCISL01",
                                       "                Odstravěn index EAN = NAZEV+KOD tabulky SKCISL01",
                                       "                Vytvořen primární klíč KOD = KOD tabulky SKCISL01",
                                       "                Vytvořen index NAZEV = NAZEV tabulky SKCISL01",
                                       "                Vytvořen kandidatní index EAN = NAZEV+KOD tabulky "
                                       "SKCISL01"}));
    EXPECT_TRUE(lines.filter("Vytvořena nová tabulka").isEmpty());
    EXPECT_TRUE(lines.filter("Přidání položky").isEmpty());
    EXPECT_TRUE(lines.filter("Aktualizace položky").isEmpty());
}

// An altered field is told in two lines, its old definition and then its new one.
TEST_F(UpgradeToTemplate, TellsAnAlteredFieldInTwoLines) {
    Database& target = Database::createAt("B\\");
    target.create({"SKCISL01", {text("KOD", 4), text("NAZEV", 9)}});
    ASSERT_EQ(run(upgrade), UpgradeResult::Done);
    EXPECT_THAT(log(),
                IsSupersetOf<QString>(
                    {"                Aktualizace položky KOD z C(4,0)  NOT NULL  ověření  zpráva  DEFAULT  "
                     "tabulky SKCISL01",
                     QString(47, ' ') + "na C(6,0)  NOT NULL  ověření  zpráva  DEFAULT "}));
    EXPECT_EQ(target.definition("SKCISL01").fields, model.fields);
}

// A stem that no template table of the pass has is left alone, and a template without tags leaves the
// target's tags, its primary key too.
TEST_F(UpgradeToTemplate, LeavesWhatTheTemplateDoesNotSpeakOf) {
    Database& target = Database::createAt("B\\");
    const TableDefinition own{"OBJINE01", {text("X", 3)}, {{"X", "X", TagKind::Primary}}};
    target.create(own);
    target.open("OBJINE01").insert({{Field<QString>{"X"}, "abc"}});
    const TableDefinition tagged{"SKCISL01",
                                 {text("KOD", 6), text("NAZEV", 9)},
                                 {{"STARY", "NAZEV", TagKind::Primary}, {"MUJ", "KOD"}}};
    target.create(tagged);
    Database& source = Database::at("A\\");
    source.drop("SKCISL01");
    source.create({"SKCISL01", {text("KOD", 6), text("NAZEV", 9)}});

    ASSERT_EQ(run(upgrade), UpgradeResult::Done);
    EXPECT_EQ(target.definition("OBJINE01"), own);
    EXPECT_EQ(column(target.open("OBJINE01"), "X"), QStringList{"abc"});
    EXPECT_EQ(target.definition("SKCISL01").tags, tagged.tags);
    EXPECT_TRUE(log().filter("OBJINE01").isEmpty());
}

// The table of set 01 is made where only set 02 of its stem is there; set 02 waits for the next pass.
TEST_F(UpgradeToTemplate, MakesAMissingSetWithoutComparingTheOtherSetsInThatPass) {
    Database& target = Database::createAt("B\\");
    const TableDefinition second{"SKCISL02", {text("KOD", 4)}};
    target.create(second);
    ASSERT_EQ(run(upgrade), UpgradeResult::Done);
    EXPECT_EQ(target.definition("SKCISL01"), model);
    EXPECT_EQ(target.definition("SKCISL02"), second);
    EXPECT_TRUE(log().filter("Kontrola souboru SKCISL02").isEmpty());
}

// With the stored procedures left out, what the template folder has beyond the pass comes whole with its
// rows, but never over a table that the target folder has, in its database or beside it.
TEST_F(UpgradeToTemplate, CopiesTheTemplatesOtherTablesOnlyWhereTheTargetHasNone) {
    Database& source = Database::at("A\\");
    const Field<QString> x{"X"};
    for (const char* name : {"ZZVOLN00", "YYVOLN00", "XXVOLN00"}) {
        source.create({.name = name, .fields = {text("X", 3)}, .free = QString(name) != "XXVOLN00"});
        source.open(name).insert({{x, "vzo"}});
    }
    Database& target = Database::createAt("B\\");
    target.create({.name = "YYVOLN00", .fields = {text("X", 3)}, .free = true});
    target.open("YYVOLN00").insert({{x, "fir"}});
    target.create({"XXVOLN00", {text("X", 3)}});
    upgrade.copyRemaining = true;
    ASSERT_EQ(run(upgrade), UpgradeResult::Done);

    EXPECT_EQ(column(target.open("ZZVOLN00"), "X"), QStringList{"vzo"});
    EXPECT_TRUE(target.definition("ZZVOLN00").free);
    EXPECT_EQ(column(target.open("YYVOLN00"), "X"), QStringList{"fir"});
    EXPECT_TRUE(column(target.open("XXVOLN00"), "X").isEmpty());
}

} // namespace
} // namespace tavelorn
