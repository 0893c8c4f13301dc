/*
 * Installs a data folder into a test installation and checks what an update does to firms,
 * templates and files that users have changed since. The tests rewrite their own copy of the
 * source data through ship and its helpers, call run to install it, alter rows or files as a user
 * would, ship the next version and run again. The order of these calls therefore stands for the
 * order of versions. run gives true when something was updated, and false when nothing was new or
 * the one firm still waiting was locked by another store.
 */
#include "maintenance/installation/install.h"

#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "core/context/unit.h"
#include "core/hooks.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypris.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/firms/units.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "support/sealed_secret.h"
#include "support/source_folder.h"

#include <filesystem>
#include <map>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Field<QString> kod{"KOD"}, popis{"POPIS"};

/// An installation with one firm, and a data folder that the test changes from version to version.
class Update : public testing::Test {
protected:
    Update() {
        std::filesystem::copy((sourceFolder() + "/data").toStdString(), data.toStdString(),
                              std::filesystem::copy_options::recursive);
    }

    // A file shipped again under the same name replaces the earlier version, and the next run sees
    // the change.
    void ship(const QString& file, const QString& text) { writeBytes(data + "/" + file, text.toUtf8()); }
    // The text in more goes straight after the last field, so a plain line in it adds a field,
    // while a header such as [tags] closes the fields and opens a section of its own.
    void shipTable(const QString& stem, const QString& home, const QString& more = {}) {
        ship("tables/" + stem + ".toml",
             "about = 'Test'\nhome = '" + home +
                 "'\ninclude = ['listrow']\n[fields]\nKOD = 'C 4'\nPOPIS = 'C 20'\n" + more);
    }
    // Takes each row as a code of one character, a space and the text: "A nová" gives kod A and
    // popis nová. rowsOf returns the same form, so shipped and stored rows compare directly.
    void shipRows(const QString& file, const QStringList& codesAndTexts) {
        QString rows;
        for (const QString& row : codesAndTexts)
            rows += QString("{ kod = '%1', popis = '%2' },\n").arg(row.left(1), row.mid(2));
        ship(file, "key = ['kod']\nrows = [\n" + rows + "]");
    }
    // The class list stays the same here, so a difference between two runs comes from the data.
    // Tests that change the classes call install themselves.
    bool run() { return install(data, {"OKNO1"}); }

    static QStringList rowsOf(const QString& path) {
        QStringList rows;
        for (const Record& row : openTable(path).all())
            rows << row[kod] + " " + row[popis];
        return rows;
    }
    // Returns the cursor standing on the found row, ready for update or remove. A missing code is
    // reported as a failure of the test but does not stop it.
    static Cursor at(const QString& path, const QString& code) {
        Cursor table = openTable(path);
        EXPECT_TRUE(table.locate([&](const Record& row) { return row[kod] == code; }));
        return table;
    }
    static Database& firm() { return Database::at("DATA\\"); }
    static void addStockSet() {
        firm().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "02"}});
        createUnitTables(firm(), "SK");
    }

    // Declared before data, whose path is built from it: members are initialised in the order of
    // their declaration.
    TestInstallation installation{maintenanceModules};
    QString data = installation.path() + "/data.new";
};

TEST_F(Update, DoesNothingUntilTheDataOrTheClassesChange) {
    EXPECT_TRUE(run());
    EXPECT_FALSE(run());
    EXPECT_TRUE(FINDCLASS("okno1"));

    // A firm created now gets the current version at once, so the run after it finds nothing to
    // do.
    createFirm({.name = "Druhá", .folder = "DRUHA"});
    EXPECT_FALSE(run());

    // The same data with another class list still counts as a change, and the new list replaces
    // the old one instead of adding to it.
    EXPECT_TRUE(install(data, {"OKNO2"}));
    EXPECT_TRUE(FINDCLASS("okno2"));
    EXPECT_FALSE(FINDCLASS("okno1"));
}

TEST_F(Update, KeepsWhatUsersDidAndLetsTheRestFollow) {
    // One table for each home: the main folder, the firm, and a stock set, whose tables end in the
    // number of the set instead of 00.
    const QStringList tables{"MAIN\\XXMAIN00", "DATA\\XXFIRM00", "DATA\\XXLIST01"};
    const auto shipEverywhere = [&](const QStringList& rows) {
        for (const char* file : {"main/xxmain.toml", "template/xxfirm.toml", "template/xxlist.toml"})
            shipRows(file, rows);
        run();
    };
    shipTable("xxmain", "main");
    shipTable("xxfirm", "firm");
    shipTable("xxlist", "stock");
    shipEverywhere({"A stará", "B stará", "C stará", "D stará", "E stará"});

    // A gets a new OPRAVIL alone, which does not count as a change by the user; B and E get a text
    // of their own, C is deleted, D is left alone, and F is a row that the user adds before any
    // version ships that code.
    for (const QString& table : tables) {
        at(table, "A").update({{Field<QString>{"OPRAVIL"}, "NOVAK"}});
        at(table, "B").update({{popis, "moje"}});
        at(table, "C").remove();
        at(table, "E").update({{popis, "moje"}});
        openTable(table).insert({{kod, "F"}, {popis, "moje"}});
    }
    // The firm's table also gains a field in this version, so its rows have to come through a
    // change of structure with the same result as those of the main table.
    shipTable("xxfirm", "firm", "NOVE = { type = 'N 3,0', default = '7' }");
    shipEverywhere({"A nová", "B nová", "C nová", "F nová", "G nová"});

    EXPECT_THAT(rowsOf(tables[0]), ElementsAre("A nová", "B moje", "E moje", "F moje", "G nová"));
    EXPECT_EQ(rowsOf(tables[1]), rowsOf(tables[0]));
    // D and E are no longer shipped. E stays everywhere because the user changed it; the untouched
    // D goes from the main and firm tables but stays in the list of a stock set.
    EXPECT_THAT(rowsOf(tables[2]), ElementsAre("A nová", "B moje", "D stará", "E moje", "F moje", "G nová"));
    // The template has no user's changes to keep, so it holds exactly the shipped rows.
    EXPECT_THAT(rowsOf("VZOR\\XXLIST01"), ElementsAre("A nová", "B nová", "C nová", "F nová", "G nová"));

    // One version later the user's rows must still be known as such: B and F keep their text and C
    // stays deleted, while A follows again.
    shipEverywhere({"A třetí", "B třetí", "C třetí", "F třetí", "G nová"});
    EXPECT_THAT(rowsOf(tables[1]), ElementsAre("A třetí", "B moje", "E moje", "F moje", "G nová"));
}

TEST_F(Update, ReachesAFirmMadeFromASampleAndLeavesItsOwnRows) {
    createFirm({.name = "Obchod", .folder = "OBCHOD", .rowsFolder = "VZORY\\OBCHOD\\"});
    const auto change = [&](const QString& file, const QString& from, const QString& to) {
        ship(file, QString::fromUtf8(readBytes(data + "/" + file)).replace(from, to));
    };
    change("template/ucdphk.toml", "Tuzemsko, základní sazba", "Základní sazba");
    change("template/vkcisl.toml", "popis = \"Zaokrouhlení\"", "popis = \"Zaokrouhlení dokladu\"");
    // Replaces the whole partner list of the sample. The sample's folder ends with NOVY alone,
    // while the firm made from it earlier keeps HORNAK.
    ship("samples/obchod/obprtn.toml", "key = ['jednno', 'kod']\nrows = [{ jednno = '01', kod = 'NOVY' }]");
    run();

    Database& shop = Database::at("OBCHOD\\");
    EXPECT_THAT(column(shop.open("UCDPHK01"), "POPIS"), Contains("Základní sazba"));
    // The sample's folder takes the template's change as well as the firm does, so a firm made
    // from it later starts with the new text.
    for (Database* firm : {&shop, &Database::at("VZORY\\OBCHOD\\")})
        EXPECT_THAT(column(firm->open("VKCISL01"), "POPIS"), Contains("Zaokrouhlení dokladu"));
    EXPECT_EQ(Unit(shop, "BA", "01").row()[syjedn::ucet2], 2194573008_d);
    EXPECT_THAT(column(shop.open("OBPRTN01"), "KOD"), Contains("HORNAK"))
        << "a new firm's partners are its own";
    EXPECT_THAT(column(Database::at("VZORY\\OBCHOD\\").open("OBPRTN01"), "KOD"), ElementsAre("NOVY"));
}

TEST_F(Update, KeepsTheMenuAndSettingsThatASampleGaveAFirm) {
    makeFolder(data + "/samples/zkouska");
    ship("samples/zkouska/sypopu.toml", "key = ['typ', 'poradi']\nrows = [\n"
                                        "  { typ = 'SKLAD', poradi = 97, prtext = 'Zkušební výroba' },\n"
                                        "  { typ = 'SKLAD', poradi = 90, prtext = 'Sestavy závodu' },\n]");
    ship("samples/zkouska/syprav.toml", "key = ['modul', 'cisl', 'pravo', 'typ']\nrows = [\n"
                                        "  { modul = 'SY', pravo = 'JINESC', typ = 'L', init = '.T.' },\n"
                                        "  { modul = 'VY', pravo = 'ZKVZOR', typ = 'C', init = 'ZK01' },\n]");
    run();
    createFirm({.name = "Zkouška", .folder = "ZKOUSKA", .rowsFolder = "VZORY\\ZKOUSKA\\"});

    // A missing row gives a text that no expectation holds, so the failure shows that the row is
    // gone instead of stopping the test.
    const auto menu = [](int order) {
        Cursor rows = openTable("ZKOUSKA\\SYPOPU00");
        const bool found = rows.locate([&](const Record& row) {
            return row.value("TYP").text() == "SKLAD" && row.value("PORADI") == Value(Decimal(order));
        });
        return found ? rows.record().value("PRTEXT").text() : "(chybí)";
    };
    const auto setting = [](const QString& module, const QString& right, const QString& field) {
        Cursor rows = openTable("ZKOUSKA\\SYPRAV00");
        const bool found = rows.locate([&](const Record& row) {
            return row.value("MODUL").text() == module && row.value("PRAVO").text() == right;
        });
        return found ? rows.record().value(field).text() : "(chybí)";
    };
    const auto expectTheSamplesRows = [&] {
        EXPECT_EQ(menu(97), "Zkušební výroba");
        EXPECT_EQ(menu(90), "Sestavy závodu");
        EXPECT_EQ(setting("SY", "JINESC", "INIT"), ".T.");
        EXPECT_EQ(setting("VY", "ZKVZOR", "INIT"), "ZK01");
    };
    expectTheSamplesRows();

    // A trace lasts to the end of the scope, so a failure in the last part of the test shows this
    // line as well as the one below.
    SCOPED_TRACE("a new program with the same rows");
    install(data, {"OKNO2"});
    expectTheSamplesRows();

    SCOPED_TRACE("a new version of the template");
    // Stops when the text to be replaced is not in the shipped file: a replacement that changes
    // nothing would ship no new version, and the checks after it would prove nothing.
    const auto change = [&](const QString& file, const QString& from, const QString& to) {
        const QString before = QString::fromUtf8(readBytes(data + "/" + file));
        ASSERT_TRUE(before.contains(from)) << file;
        ship(file, QString(before).replace(from, to));
    };
    change("template/sypopu/packages.toml", R"(\<Balíky zásilek)", R"(\<Balíky a zásilky)");
    change("template/syprav/document_details.toml", "podle materiálové specifikace", "podle specifikace");
    run();
    expectTheSamplesRows();
    EXPECT_EQ(menu(27), R"(\<Balíky a zásilky)");
    // Both sources meet in this row: INIT keeps the .T. that the sample gave, while POPIS, which
    // the sample did not give, follows the template.
    EXPECT_EQ(setting("SY", "JINESC", "POPIS"), "Sériové číslo podle specifikace");
}

TEST_F(Update, ReachesEverySetOfAFirm) {
    addStockSet();
    shipTable("xxlist", "stock");
    run();
    // A field of the firm's own, unknown to the shipped definition, which the next change of
    // structure must leave in the table.
    addFields(firm(), "XXLIST02", {FieldDefinition::parse("MOJE", "C 3")});

    // Ships a field, a tag and a row at once; all three have to reach set 02, not just 01.
    shipTable("xxlist", "stock", "NOVE = 'L'\n[tags]\nKOD = 'KOD'");
    shipRows("template/xxlist.toml", {"A nová"});
    run();

    Cursor second = firm().open("XXLIST02", "kod");
    // Opened by the tag kod, so finding A proves both the new tag and the new row.
    EXPECT_TRUE(second.seek("A"));
    EXPECT_TRUE(second.has("NOVE"));
    EXPECT_TRUE(second.has("MOJE"));
}

TEST_F(Update, GivesNewRightsAndUnitsButLeavesTheOldOnes) {
    Cursor rights = firm().open("SYPRIS00", "pravo");
    ASSERT_TRUE(rights.seek("- Správce", "FV", "", "", "L", "", "LOOK"));
    // A right taken away from a user must not come back with the update, although the template
    // still ships it.
    rights.remove();
    Cursor counted = firm().open("SYJEDN00", "jednno");
    counted.seek("FV", "01");
    counted.update({{syjedn::ident, 20260042}});

    // Shipped with the initial value 5, which the administrator's template must then hold as its
    // value.
    ship("template/syprav/xx.toml", "key = ['modul', 'cisl', 'pravo', 'typ']\n"
                                    "rows = [{ modul = 'FV', pravo = 'NOVE', typ = 'N', init = '5' }]");
    makeFolder(data + "/template/syjedn");
    // The row names just the module and the number; the date and the tables of the new unit have
    // to come from the update.
    ship("template/syjedn/xx.toml", "key = ['modul', 'jednno']\nrows = [{ modul = 'UC', jednno = '02' }]");
    run();

    rights = firm().open("SYPRIS00", "pravo");
    EXPECT_FALSE(rights.seek("- Správce", "FV", "", "", "L", "", "LOOK"));
    rights.seek("- Správce", "FV", "", "", "N", "", "NOVE");
    EXPECT_EQ(rights[sypris::val], "5");
    EXPECT_TRUE(firm().open("SYPRFI00", "pravo").seek("FV", "01", "", "", "NOVE"));
    EXPECT_EQ(Unit(firm(), "FV", "01").row()[syjedn::ident], 20260042);
    EXPECT_EQ(Unit(firm(), "UC", "02").row()[syjedn::hdat], Date(2026, 12, 31));
    EXPECT_TRUE(firm().has("UCKOHB02"));
}

// A firm of the version before the right ZOBRERR had it nowhere. Its update brings it to the catalogue and
// gives the administrator's template its initial true, so that the administrator still sees the failures of
// a save.
TEST_F(Update, BringsZobrerrToAFirmOfAnEarlierVersionTrueForTheAdministrator) {
    const QString file = "template/syprav/saving.toml";
    const QString shipped = QString::fromUtf8(readBytes(data + "/" + file));
    QStringList earlier = shipped.split('\n');
    earlier.removeIf([](const QString& line) { return line.contains("\"ZOBRERR\""); });
    // Makes sure that exactly one line of the file was dropped, so that the earlier version
    // differs in this right alone.
    ASSERT_EQ(earlier.size(), shipped.split('\n').size() - 1);
    ship(file, earlier.join('\n'));
    run();
    // The run above takes the right out of the catalogue, which the assertion after the loop
    // checks. The rows in these two tables are removed here; the search no longer finds a removed
    // row, so the loop ends when none is left.
    for (const char* table : {"SYPRFI00", "SYPRIS00"}) {
        Cursor rights = firm().open(table);
        while (rights.locate([](const Record& row) { return row[sypris::pravo] == u"ZOBRERR"; }))
            rights.remove();
    }
    ASSERT_FALSE(firm().open("SYPRAV00", "pravo").seek("SK", "", "ZOBRERR", "L"));

    // Removed rights are not given back while the catalogue knows them, as LOOK shows in the test
    // above. Here the right is new to the catalogue, so it is granted despite the rows removed
    // before.
    ship(file, shipped);
    EXPECT_TRUE(run());
    EXPECT_TRUE(firm().open("SYPRAV00", "pravo").seek("SK", "", "ZOBRERR", "L"));
    EXPECT_TRUE(firm().open("SYPRFI00", "pravo").seek("SK", "", "", "", "ZOBRERR"));
    Cursor granted = firm().open("SYPRIS00", "pravo");
    ASSERT_TRUE(granted.seek("- Správce", "SK", "", "", "L", "", "ZOBRERR"));
    EXPECT_EQ(granted[sypris::val], ".T.");
}

TEST_F(Update, KeepsSettingsAndChangedLayouts) {
    // One name is in small letters and MAXZAMEK is absent: the names must be found in either case,
    // and a missing setting added beside those that are set.
    writeText("tavelorn.ini", "<maxtran>5</maxtran><HESLOSPRAVCE>jiné</HESLOSPRAVCE>");
    makeFolder(data + "/layouts");
    ship("layouts/A.FRX", "stará");
    ship("layouts/B.FRX", "stará");
    run();
    // Changed between two versions, so B must stay as it is while the untouched A follows the new
    // one.
    writeBytes("OKNA\\B.FRX", "moje");
    ship("layouts/A.FRX", "nova");
    ship("layouts/B.FRX", "nova");
    run();

    EXPECT_EQ(readBytes("OKNA\\A.FRX"), "nova");
    EXPECT_EQ(readBytes("OKNA\\B.FRX"), "moje");
    // The template's copy takes the new version even where the firm's own layout is kept.
    EXPECT_EQ(readBytes("VZOR\\OKNA\\B.FRX"), "nova");
    EXPECT_EQ(installationSetting("MAXTRAN"), "5");
    EXPECT_EQ(installationSetting("HESLOSPRAVCE"), "jiné");
    EXPECT_EQ(installationSetting("MAXZAMEK"), "10");
    // The file went through two runs, and the second must not add the setting again.
    EXPECT_EQ(readText("tavelorn.ini").count("<MAXZAMEK>"), 1);
}

// An installation of an earlier version, whose fields held secrets scrambled in fewer characters.
TEST_F(Update, MakesTheKeyOnceWidensTheSecretFieldsAndAnOldSecretOpensInThem) {
    // Without the file the next run has to make a key of its own.
    removeFile(installationKeyFile);
    const QString shipped = QString::fromUtf8(readBytes(data + "/tables/symain.toml"));
    // Gives the field its earlier width of 15, so that the first run narrows the table and the
    // second, with the shipped definition, widens it back to 128.
    const QString narrow =
        QString(shipped).replace(R"(PFXPW = { type = "C 128")", R"(PFXPW = { type = "C 15")");
    ship("tables/symain.toml", narrow);
    run();
    const QByteArray key = readBytes(installationKeyFile);
    EXPECT_EQ(std::filesystem::status(resolvePath(installationKeyFile).toStdString()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(fileExists("DATA\\" + installationKeyFile)) << "never in a firm's folder";
    Cursor firms = openTable(symain::table);
    ASSERT_EQ(firms.record().definition(symain::pfxpw).width, 15);
    // The text has exactly 15 characters and fills the narrow field, so a value cut or padded
    // wrongly in the widening would not open as the same text.
    firms.update({{symain::pfxpw, Koduj(padded("tajné heslo 15z", 15))}});

    ship("tables/symain.toml", shipped);
    run();
    EXPECT_EQ(readBytes(installationKeyFile), key) << "the key stays";
    firms = openTable(symain::table);
    EXPECT_EQ(firms.record().definition(symain::pfxpw).width, 128);
    EXPECT_EQ(takeSecret(firms, symain::pfxpw), "tajné heslo 15z");
    expectGivesNothingAway(openTable(symain::table)[symain::pfxpw], "tajné heslo 15z");
}

// A firm of an earlier version kept a setting's value, and a right's initial value, in ten characters, too
// few for the name of a routine such as VYROBAZVYROBY. The update widens them and the values stay as they
// were.
TEST_F(Update, WidensTheValuesOfSettingsSoThatTheyNameAnyRoutine) {
    const QStringList tables{"sypris", "syprav", "syprfi"};
    // The shipped definitions are kept to be shipped again below as the newer version.
    std::map<QString, QString> shipped;
    for (const QString& table : tables) {
        shipped[table] = QString::fromUtf8(readBytes(data + "/tables/" + table + ".toml"));
        ship("tables/" + table + ".toml", QString(shipped[table])
                                              .replace(R"(VAL = "C 30")", R"(VAL = "C 10")")
                                              .replace(R"(INIT = "C 30")", R"(INIT = "C 10")"));
    }
    run();
    // Opens the table anew at each call, so the width and value read are those after the latest
    // run, not those of a cursor opened before it.
    const auto setting = [] {
        Cursor rights = firm().open("SYPRIS00", "pravo");
        EXPECT_TRUE(rights.seek("- Správce", "OP", "", "", "C", "", "POULOZENI"));
        return rights;
    };
    ASSERT_EQ(setting().record().definition(sypris::val).width, 10);
    // Ten characters, which just fill the narrow field. The thirteen of VYROBAZVYROBY fit once it
    // has thirty.
    setting().update({{sypris::val, "PLATDOKLAD"}});

    for (const QString& table : tables)
        ship("tables/" + table + ".toml", shipped[table]);
    EXPECT_TRUE(run());
    for (const QString table : {"SYPRAV00", "SYPRFI00"}) {
        const TableDefinition definition = firm().definition(table);
        EXPECT_EQ(std::ranges::find(definition.fields, "INIT", &FieldDefinition::name)->width, 30) << table;
    }
    EXPECT_EQ(setting().record().definition(sypris::val).width, 30);
    EXPECT_EQ(setting()[sypris::val], "PLATDOKLAD");
    setting().update({{sypris::val, "VYROBAZVYROBY"}});
    EXPECT_EQ(setting()[sypris::val], "VYROBAZVYROBY");
}

// A firm of an earlier version kept a document's number in its export log in twenty characters, too few for
// the number followed by a selective export's type of ten. The update widens the log and its rows stay.
TEST_F(Update, WidensTheExportLogSoThatANumberKeepsItsWholeExportType) {
    const QString shipped = QString::fromUtf8(readBytes(data + "/tables/syeist.toml"));
    ship("tables/syeist.toml", QString(shipped).replace(R"(CISLOPZ = "C 22")", R"(CISLOPZ = "C 20")"));
    run();
    const auto log = [] { return firm().open("SYEIST01", "cislopz"); };
    ASSERT_EQ(log().record().definition(syeist::cislopz).width, 20);
    // Twenty characters, the whole narrow field: twelve of the number and the first eight of the
    // type.
    log().insert({{syeist::cislopz, "FV0120260001POBOCKA-"}, {syeist::verze, 3}, {syeist::export_, true}});

    ship("tables/syeist.toml", shipped);
    EXPECT_TRUE(run());
    EXPECT_EQ(log().record().definition(syeist::cislopz).width, 22);
    Cursor rows = log();
    ASSERT_TRUE(rows.seek("FV0120260001POBOCKA-"));
    EXPECT_EQ(rows[syeist::verze], 3);
    EXPECT_TRUE(rows[syeist::export_]);
    // With the whole type of ten the number takes 12 + 10 = 22 characters. The cut row above
    // shares its first twenty, and the two must stay apart.
    rows.insert({{syeist::cislopz, "FV0120260001POBOCKA-01"}, {syeist::export_, true}});
    ASSERT_TRUE(rows.seek("FV0120260001POBOCKA-01"));
    EXPECT_EQ(rows[syeist::cislopz], "FV0120260001POBOCKA-01");
}

// A sample's list, such as a drink list, is the program's to read in code page 1250; the installation's own
// list stays.
TEST_F(Update, PutsASamplesListIntoTheWorkingFolderOnlyWhereThereIsNone) {
    EXPECT_TRUE(fileExists("KAVACONF.INI")) << "the sample vending firm's drink list";
    ship("samples/automaty/NAPOJE.INI", "CAJ  Čaj citronový\n");
    run();
    // In code page 1250 č is the byte C8 and ý is FD. The literal is split after \xc8 because the
    // letter a that follows would otherwise be read as one more hexadecimal digit.
    EXPECT_EQ(readBytes("NAPOJE.INI"), QByteArray("CAJ  \xc8"
                                                  "aj citronov\xfd\n"));
    // Now the working folder has a list of its own, so the newer list of the sample must not
    // replace it.
    writeText("NAPOJE.INI", "ESPR Espresso\n");
    ship("samples/automaty/NAPOJE.INI", "VODA Horká voda\n");
    run();
    EXPECT_EQ(readText("NAPOJE.INI"), "ESPR Espresso\n");
}

TEST_F(Update, LeavesAFirmThatFailsAsItWasAndTriesAgain) {
    shipTable("xxlist", "stock");
    run();
    createFirm({.name = "Druhá", .folder = "DRUHA"});
    // Two rows with the same code do no harm until the tag on KOD becomes a candidate key, which
    // allows each value once.
    for (int copy = 0; copy < 2; ++copy)
        firm().open("XXLIST01").insert({{kod, "A"}});

    // Nothing stands in the way of this table itself. Its absence after the failure shows that the
    // firm is left wholly at the earlier version, not updated in part.
    shipTable("aanova", "firm");
    shipTable("xxlist", "stock", "[tags]\nKOD = { key = 'KOD', kind = 'candidate' }");
    EXPECT_THAT([&] { run(); }, testing::ThrowsMessage<Error>(HasSubstr("Zkušební firma")));
    EXPECT_FALSE(firm().has("AANOVA00"));
    // The other firm has no duplicate, and the failure of the first does not keep the update from
    // it.
    EXPECT_TRUE(tableExists("DRUHA\\AANOVA00"));

    // With one of the duplicates gone the same version goes in; nothing new has to be shipped for
    // the firm to be tried again.
    at("DATA\\XXLIST01", "A").remove();
    EXPECT_TRUE(run());
    EXPECT_TRUE(firm().has("AANOVA00"));
}

TEST_F(Update, LeavesAFirmWhoseNumbersFewerDecimalsWouldRoundAsItWas) {
    constexpr Field<Decimal> cena{"CENA"};
    const auto priceField = [] {
        const TableDefinition table = firm().definition("XXLIST01");
        return *std::ranges::find(table.fields, "CENA", &FieldDefinition::name);
    };
    shipTable("xxlist", "stock", "CENA = 'N 12,2'\n");
    run();
    // With one decimal 12.30 stays exact as 12.3, but 1234567.89 would become 1234567.9. That is
    // why the message names record 2 and not the first.
    for (const Decimal price : {12.30_d, 1234567.89_d})
        firm().open("XXLIST01").insert({{kod, "A"}, {cena, price}});

    shipTable("aanova", "firm");
    shipTable("xxlist", "stock", "CENA = 'N 12,1'\n");
    EXPECT_THAT(
        [&] { run(); },
        testing::ThrowsMessage<Error>(HasSubstr(
            "Firmu Zkušební firma se nepodařilo aktualizovat: Strukturu tabulky XXLIST01 nelze změnit "
            "kvůli záznamu číslo 2. Číslo 1234567.89 by se v poli CENA (N 12,1) zaokrouhlilo.")));
    EXPECT_FALSE(firm().has("AANOVA00"));
    EXPECT_EQ(priceField(), FieldDefinition::parse("CENA", "N 12,2"));
    EXPECT_EQ(at("DATA\\XXLIST01", "A").record()[cena], 12.30_d);

    // Both rows have the code A, so the second is reached by its record number. The table is
    // opened at each call, so its current structure is read.
    const auto second = [] {
        Cursor rows = openTable("DATA\\XXLIST01");
        rows.goTo(2);
        return rows;
    };
    // The last decimal is now zero, so one decimal holds the number without rounding and the
    // version refused before is accepted.
    second().update({{cena, 1234567.90_d}});
    EXPECT_TRUE(run());
    EXPECT_EQ(priceField(), FieldDefinition::parse("CENA", "N 12,1"));
    EXPECT_EQ(second()[cena], 1234567.9_d) << "a number that keeps its digits converts";
    EXPECT_TRUE(firm().has("AANOVA00"));

    shipTable("xxlist", "stock", "CENA = 'N 15,3'\n");
    EXPECT_TRUE(run());
    EXPECT_EQ(priceField(), FieldDefinition::parse("CENA", "N 15,3"));
    EXPECT_EQ(second()[cena], 1234567.9_d) << "a widened field takes every number";
}

TEST_F(Update, CatchesUpWithAFirmThatWasAwayOrInExclusiveUse) {
    shipTable("xxlist", "stock");
    // The firm's folder is out of reach during this run, which must pass without failing and leave
    // the firm to be caught up later.
    renamePath("DATA", "PRYC");
    run();
    renamePath("PRYC", "DATA");
    {
        // A firm locked by another store is passed over without an error. The block ends the life
        // of that store, and its lock with it, before the next run.
        const std::unique_ptr<Store> other = openStore("DATA\\");
        ASSERT_TRUE(other->tryLockStore());
        EXPECT_FALSE(run());
    }
    EXPECT_TRUE(run());
    EXPECT_TRUE(firm().has("XXLIST01"));
}

TEST_F(Update, AFirstSetUpThatFailedCanBeRepeated) {
    Database::closeAll();
    const TemporaryFolder empty;
    makeFolder(data + "/layouts");
    ship("layouts/A.FRX", "sestava");
    // A file under this name keeps the folder for the layouts from being made, so the set-up
    // fails.
    writeBytes("OKNA", "a file where the folder belongs");
    EXPECT_THROW(run(), Error);

    removeFile("OKNA");
    EXPECT_TRUE(run());
    EXPECT_EQ(createFirm({.name = "První", .folder = "DATA"}), 1);
    // T21 once, not twice: the rows of the set-up that failed are not doubled by the one that
    // succeeded.
    EXPECT_THAT(column(firm().open("UCDPHK01"), "DPHKOD"), Contains("T21").Times(1));
    // Closed while the temporary folder still exists, since that is destroyed at the end of the
    // test.
    Database::closeAll();
}

} // namespace
} // namespace tavelorn
