/*
 * Makes firms through the dialog, through createFirm, and by tvorpristup and tvordata on a row
 * already saved, then checks the rows, folders and tables left behind, after failures too.
 * FirstFirm starts with no firm and a fixed clock, so that firm numbers and dates can be foretold.
 * FirmWithTwoStocks starts from a filled firm with a second SK unit and runs tvordata, aktpris and
 * aktjedn over its data.
 */
#include "maintenance/firms/new_firm.h"

#include "codelists/users/spreading_rights.h"
#include "core/access/secrets.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/syprav.h"
#include "handles/sypris.h"
#include "handles/syvzory.h"
#include "maintenance/firms/units.h"
#include "maintenance/maintenance_test.h"
#include "support/temporary_folder.h"
#include "support/user.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class FirstFirm : public testing::Test {
protected:
    FirstFirm() { Clock::set(DateTime(Date(2027, 3, 16), 8, 0, 0)); }
    // The clock is shared by the whole program, so a fixed time left behind would reach the tests
    // that run next.
    ~FirstFirm() override { Clock::set({}); }

    // Looks at the users as well as the firms, since an attempt that failed halfway could leave
    // either behind.
    static void expectNoFirm() {
        EXPECT_TRUE(openTable(symain::table).atEnd());
        EXPECT_TRUE(openTable(sylusk::table).atEnd());
    }

    TestInstallation installation{maintenanceModules, Firms::None};
    // Neither a firm's number nor the 0 of a dialog left without a firm, so a check against those
    // fails until the call has returned.
    int fino = -1;
};

// Each refusal leaves the dialog open with its boxes as typed, so one pass goes through all of
// them before the firm is made.
TEST_F(FirstFirm, IsMadeFromTheDialog) {
    // The administrator's password comes from this setting; the check against the last user row
    // depends on it.
    writeText("tavelorn.ini", "<HESLOSPRAVCE>tajne</HESLOSPRAVCE>");
    User user;
    user.start([&] { fino = vytvornovou(); });
    user.press("ENTER").sees("název firmy").click("OK");
    EXPECT_EQ(user.focus(), "nazev");
    // A folder of one blank counts as no folder.
    user.type("nazev", "Alfa s.r.o.")
        .type("adresar", " ")
        .click("Vytvořit")
        .sees("Zadejte adresář")
        .click("OK");
    // Lower case makes no difference: this is still the template folder VZOR, which a firm may not
    // have as its own.
    user.type("adresar", "vzor").click("Vytvořit").sees("používá sám program").click("OK");
    user.type("adresar", "firmy\\alfa");
    EXPECT_EQ(user.text("typplatce"), "Měsíční");
    EXPECT_EQ(user.text("startdat"), "01.01.2027");
    user.type("startdat", "").click("Vytvořit").sees("první den účetního období").click("OK");
    EXPECT_EQ(user.focus(), "startdat");
    // Neither value is the one offered, so the row read below shows that the user's choices were
    // stored and not the defaults.
    user.type("startdat", "1.2.2027").click("Čtvrtletní");
    user.click("Vytvořit").pick("vzory", "VZOR");
    user.click("Vybrat").sees("Firma je založena").click("OK");
    ASSERT_EQ(fino, 1);

    const Record firm = openTable(symain::table).record();
    EXPECT_EQ(firm[symain::hlavfi], "Alfa s.r.o.");
    EXPECT_EQ(firm[symain::pathf], "FIRMY\\ALFA\\");
    EXPECT_EQ(firm[symain::startdat], Date(2027, 2, 1));
    // A later first day shortens the period and does not shift it: begun on 1 February 2027, it
    // still ends with that calendar year.
    EXPECT_EQ(firm[symain::enddat], Date(2027, 12, 31));
    EXPECT_EQ(firm[symain::typplatce], 2);

    Cursor users = openTable(sylusk::table);
    // The template user, D, is written before the administrator, P, so the last row reached by
    // bottom is the administrator's.
    EXPECT_THAT(column(users.clone(), "STATUS"), ElementsAre("D", "P"));
    users.bottom();
    EXPECT_EQ(users[sylusk::uzjmeno], "spravce");
    EXPECT_TRUE(passwordMatches(users[sylusk::heslo], "tajne"));

    Database& data = Database::at(firm[symain::pathf]);
    EXPECT_EQ(data.comment(), "SCROHB");
    EXPECT_EQ(data.tables(), Database::at("VZOR\\").tables());
    for (const Record& module : data.open("SYMODS00").all()) {
        const Record unit = Unit(data, module[symods::kod], "01").row();
        // The first number of a period is its year times 10,000: 2027 gives 20270000.
        EXPECT_EQ(unit[syjedn::dident], 20270000);
        EXPECT_EQ(unit[syjedn::hdat], Date(2027, 12, 31));
    }
}

// Made in the last days of a year, a firm still keeps the whole year's books unless told otherwise.
TEST_F(FirstFirm, StartsItsPeriodOnTheYearsFirstDayAndKeepsTheVatPayerKindChosen) {
    Clock::set(DateTime(Date(2026, 12, 30), 16, 0, 0));
    const struct {
        const char* kind;
        int stored;
    } kinds[] = {{"Měsíční", 1}, {"Čtvrtletní", 2}, {"Neplátce", 0}};
    // All three firms are made in one installation, so each needs a folder of its own, FIRMA1,
    // FIRMA2 and FIRMA0; one in use would be refused. The kind serves both as the firm's name and
    // as the label clicked.
    for (const auto& [kind, stored] : kinds) {
        const QString folder = QString("FIRMA%1").arg(stored);
        User user;
        user.start([&] { fino = vytvornovou(); });
        user.type("nazev", kind).type("adresar", folder).click(kind).click("Vytvořit");
        user.pick("vzory", "VZOR").click("Vybrat").sees("Firma je založena").click("OK");

        Cursor firms = openTable(symain::table, "fino");
        ASSERT_TRUE(firms.seek(fino)) << kind;
        EXPECT_EQ(firms[symain::typplatce], stored) << kind;
        EXPECT_EQ(firms[symain::startdat], Date(2026, 1, 1)) << kind;
        // The unit's row is in the firm's own data, so this shows that the period got there too
        // and not just into the firm table.
        EXPECT_EQ(Unit(Database::at(folder + "\\"), "FV", "01").row()[syjedn::ddat], Date(2026, 1, 1));
    }
}

TEST_F(FirstFirm, IsNotMadeWhenTheUserGivesUpAfterAFailure) {
    // Closing the template window still takes VZOR, and without this table the firm cannot be
    // filled from it.
    Database::at("VZOR\\").drop("SYPRFI00");
    User user;
    user.start([&] { fino = vytvornovou(); });
    user.type("nazev", "Alfa").click("Vytvořit").click("Zavřít").sees("nepodařilo vytvořit").click("OK");
    // The dialog stays with what was typed, so the user could try again; only ESC ends it, with 0.
    EXPECT_EQ(user.text("nazev"), "Alfa");
    user.press("ESC");

    EXPECT_EQ(fino, 0);
    expectNoFirm();
    EXPECT_FALSE(folderExists("DATA"));
}

// The chosen template holds just SKJELO01, marked by its loknazev. The firm has UCDPHK01 with its
// rows all the same, so a template needs only the tables in which it differs.
TEST_F(FirstFirm, TakesItsRowsFromTheChosenTemplate) {
    Database& shop = Database::createAt("OBCHOD\\");
    Database::at("VZOR\\").copyTable("SKJELO01", shop, "SKJELO01");
    shop.open("SKJELO01").update({{skjelo::loknazev, "Prodejna"}});
    openTable(syvzory::table).insert({{syvzory::cesta, "VZOR"}, {syvzory::popis, "Obecná firma"}});
    // The leading backslash is part of the case: the folder must still be found below the
    // program's.
    openTable(syvzory::table).insert({{syvzory::cesta, "\\OBCHOD"}, {syvzory::popis, "Maloobchod"}});

    User user;
    user.start([&] { fino = vytvornovou(); });
    user.type("nazev", "Alfa").click("Vytvořit").pick("vzory", "Maloobchod");
    user.click("Vybrat").sees("Firma je založena").click("OK");

    EXPECT_EQ(openTable("DATA\\SKJELO01")[skjelo::loknazev], "Prodejna");
    EXPECT_TRUE(openTable("DATA\\UCDPHK01", "dphkod").seek("T21"));
}

TEST_F(FirstFirm, TakesTheTemplateShownAsChosenWhenNoneIsPicked) {
    Database& shop = Database::createAt("OBCHOD\\");
    Database::at("VZOR\\").copyTable("SKJELO01", shop, "SKJELO01");
    shop.open("SKJELO01").update({{skjelo::loknazev, "Prodejna"}});
    // With the list emptied, OBCHOD can be entered ahead of VZOR. Were it second, taking VZOR by
    // default would look the same as taking the row shown as chosen.
    Database::at("MAIN\\").empty("SYVZORY");
    openTable(syvzory::table).insert({{syvzory::cesta, "\\OBCHOD"}, {syvzory::popis, "Maloobchod"}});
    openTable(syvzory::table).insert({{syvzory::cesta, "VZOR"}, {syvzory::popis, "Obecná firma"}});

    User user;
    user.start([&] { fino = vytvornovou(); });
    user.type("nazev", "Alfa").click("Vytvořit").click("Vybrat").sees("Firma je založena").click("OK");
    EXPECT_EQ(openTable("DATA\\SKJELO01")[skjelo::loknazev], "Prodejna");
}

TEST_F(FirstFirm, CanStartAsTheSampleShop) {
    User user;
    user.start([&] { fino = vytvornovou(); });
    // No row is added to the list here: the sample is one that the installation brings.
    user.type("nazev", "Papírnictví").click("Vytvořit").pick("vzory", "VZORY\\OBCHOD");
    user.click("Vybrat").sees("Firma je založena").click("OK");

    EXPECT_TRUE(openTable("DATA\\OBPRTN01", "prkod").seek("HORNAK"));
    EXPECT_TRUE(openTable("DATA\\SKCISL01", "kod").seek("PAP-A4-80"));
    EXPECT_TRUE(openTable("DATA\\UCTYPE01", "ucetno").seek("311"));
}

/// The sample shop is made on 16 March 2027, its books from 1 January. Its opening stock, 33,570 at purchase
/// prices, is on the stock account from the period's first day: the internal document that receives it, the
/// delivery note that it makes, their FIFO rows and every ledger line (132 against 111, 111 against 701) are
/// dated 1 January, and March turns nothing over.
TEST_F(FirstFirm, TheSampleShopsOpeningStockIsAllDatedOnItsPeriodsFirstDay) {
    User user;
    user.start([&] { fino = vytvornovou(); });
    user.type("nazev", "Papírnictví").click("Vytvořit").pick("vzory", "VZORY\\OBCHOD");
    user.click("Vybrat").sees("Firma je založena").click("OK");

    const Date first(2027, 1, 1);
    QStringList documents;
    for (const Record& header : openTable("DATA\\SYPOHB01", "doklad").all()) {
        documents << header.value("DOKLAD").text().trimmed();
        EXPECT_EQ(header.value("VYSTDAT"), Value(first)) << documents.last();
        EXPECT_EQ(header.value("PHDAT"), Value(first)) << documents.last();
    }
    // The order is that of the document numbers, not of their making: the delivery note comes
    // first although the internal document made it.
    EXPECT_THAT(documents, ElementsAre("DL0120270001", "ID0100000000"));
    for (const Record& row : openTable("DATA\\SKROHB01").all())
        EXPECT_EQ(row.value("DATUM"), Value(first)) << row.value("KOD").text().toStdString();
    Decimal stock;
    for (const Record& line : openTable("DATA\\UCKOHB01").all()) {
        EXPECT_EQ(line.value("DATUM"), Value(first)) << line.value("UCETNO").text().toStdString();
        // A line with UCSTR set adds its amount and one without takes it off, so the sum is the
        // balance of 132, not its turnover. Lines of other accounts have only their date checked.
        if (line.value("UCETNO").text().trimmed() == u"132")
            stock += (line.value("UCSTR").logical() ? 1 : -1) * line.value("CASTKA").as<Decimal>();
    }
    EXPECT_EQ(stock, 33570_d);
}

TEST_F(FirstFirm, OffersEachSampleWithItsWholeDescription) {
    User user;
    user.start([&] { fino = vytvornovou(); });
    user.type("nazev", "Alfa").click("Vytvořit");
    EXPECT_THAT(user.column("vzory", "Popis"),
                Contains("Ukázkový provoz nápojových automatů: trasy, automaty, suroviny"));
    EXPECT_THAT(user.clippedCells("vzory"), IsEmpty());
    // The picture is for a person to look at; nothing is compared with it.
    user.picture(inRunFolder("vyber_vzoru.png"));
    user.pick("vzory", "VZOR").click("Vybrat").sees("Firma je založena").click("OK");
}

TEST_F(FirstFirm, LeavesNothingWhenItsUsersCannotBeWrittenAndSparesOtherFiles) {
    // The folder and its letter are there before the attempt, so taking the attempt back must
    // remove only what it added itself.
    makeFolder("DATA");
    writeBytes("DATA\\dopis.txt", "x");
    // Fails the first user row that is written; the error must reach the caller, and no firm row
    // may stay without its users.
    rules::bind(sylusk::table, {.before = [](const RowWrite&) { throw Error("Disk je plný."); }});
    EXPECT_THROW(createFirm({.name = "Alfa", .folder = "DATA"}), Error);

    expectNoFirm();
    EXPECT_THAT(listFiles("DATA"), ElementsAre("dopis.txt"));
}

TEST_F(FirstFirm, TakesOverWhatAKilledAttemptLeftButNoFolderInUse) {
    // A database with no tables and no firm row is what a killed attempt leaves; its folder can be
    // used again.
    Database::createAt("DATA\\");
    EXPECT_EQ(createFirm({.name = "Alfa", .folder = "DATA"}), 1);

    // The copy belongs to no firm but holds a firm's tables, which is enough to have it refused.
    Database::at("DATA\\").copyTo("KOPIE\\");
    // The first two are the folder of Alfa again, in other case and by a roundabout path, so
    // comparing the text as typed would miss them.
    for (const char* folder : {"data", "KOPIE\\..\\DATA\\", "KOPIE", "MAIN", ".", "TEMPDATA"})
        EXPECT_THROW(createFirm({.name = "Beta", .folder = folder}), Error) << folder;
    // Without a source folder, a firm that already has its data is not filled a second time.
    EXPECT_THROW(tvordata(1), Error);
    EXPECT_THAT(column(openTable(symain::table), "NAZEV"), ElementsAre("Alfa"));
    // A refused folder must not be cleaned up like a failed attempt: the copy keeps its tables.
    EXPECT_TRUE(tableExists("KOPIE\\SYJEDN00"));
}

// Here the row and the users are complete before the data are begun, so a failure in tvordata has
// to undo the work of earlier calls: the editor's row, both users and the folder.
TEST_F(FirstFirm, OfTheEditorIsTakenBackWhenItsDataFail) {
    ScriptedPrompter script;
    script.expect("Firma je založena");
    fino = openTable(symain::table)
               .insert({{symain::nazev, "Z editoru"}, {symain::pathf, "DATA\\"}})[symain::fino];
    EXPECT_EQ(tvorpristup("", "", fino), fino);
    EXPECT_THAT(column(openTable(symain::table), "NAZEV"), ElementsAre("Z editoru"));

    // Closed first, because files still open can keep a folder from being removed.
    Database::close("VZOR\\");
    removeFolder("VZOR");
    Database::at("MAIN\\").drop("SYVZORY"); // without it no window asks which template to take
    EXPECT_THROW(tvordata(fino), Error);
    expectNoFirm();
    EXPECT_FALSE(folderExists("DATA"));
}

class FirmWithTwoStocks : public testing::Test {
protected:
    FirmWithTwoStocks() {
        data.open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "02"}});
        // Makes the tables of the new unit, so SKJELO02 can be opened only after this.
        createUnitTables(data, "SK");
        data.open("SKJELO02").insert({{skjelo::lokace, "B1"}});
    }

    // A place is the unit followed by the location: "" is the whole module, "02" a unit, "02B1"
    // location B1 in it. Rows with cisl filled are passed over. SYPRFI00 is read through the
    // fields of sypris, whose names it shares.
    QStringList placesOf(const QString& right) {
        QStringList places;
        for (const Record& row : data.open("SYPRFI00", "pravo").startingWith("SK")) {
            if (row[sypris::pravo] == right && row[sypris::cisl].isEmpty())
                places << row[sypris::jednno] + row[sypris::level];
        }
        return places;
    }

    // Must stay declared before data, which refers into it: members are built in this order.
    TestFirm firm{maintenanceModules};
    Database& data = firm.database();
};

TEST_F(FirmWithTwoStocks, HandsItsTablesToTheNextFirm) {
    const int next = openTable(symain::table).insert({{symain::pathf, "DATA27\\"}})[symain::fino];
    tvordata(next, "DATA\\");

    Database& following = Database::at("DATA27\\");
    // The new firm gets every table of the old one, but the stock locations come over without
    // their rows.
    EXPECT_EQ(following.tables(), data.tables());
    EXPECT_THAT(column(following.open("SKJELO01"), "LOKACE"), IsEmpty());
    // The rows of the other sets are the old year's too.
    EXPECT_THAT(column(following.open("SKJELO02"), "LOKACE"), IsEmpty());
    EXPECT_FALSE(following.definition("SKJELO02").free);

    following.open("SKJELO01").insert({{skjelo::lokace, "N1"}});
    addFields(data, "SKJELO01", {FieldDefinition::parse("NOVE", "L")});
    // A second run with a source is allowed on filled data: it brings the new field over and keeps
    // the row N1, where the logical field reads .F. until set.
    tvordata(next, "DATA\\");
    EXPECT_THAT(column(following.open("SKJELO01"), "NOVE"), ElementsAre(".F."));
}

TEST_F(FirmWithTwoStocks, SpreadsRightsToUnitsAndLocations) {
    Cursor definitions = data.open("SYPRAV00", "pravo");
    // The set zmena marks the right as still to be spread; aktpris clears it, as checked below.
    if (!definitions.seek("SK", "", "ZAMEK"))
        definitions.insert(
            {{syprav::modul, "SK"}, {syprav::pravo, "ZAMEK"}, {syprav::typ, "L"}, {syprav::zmena, true}});
    // Switches LOOK off for the template user in SK alone, to show that spreading does not bring
    // it back.
    Cursor granted = data.open("SYPRIS00", "pravo");
    granted.seek("- Správce", "SK", "", "", "L", "", "LOOK");
    granted.update({{sypris::val, ".F."}});
    aktpris(data);

    EXPECT_THAT(placesOf("JEDNAKT"), ElementsAre(""));
    EXPECT_THAT(placesOf("LOKAKT"), ElementsAre("", "01", "02"));
    // The new right reaches down to single locations, while JEDNAKT stops at the module and LOKAKT
    // at the units. "0101" is location 01 of unit 01. Other locations may be there too.
    EXPECT_THAT(placesOf("ZAMEK"), testing::IsSupersetOf({"", "01", "0101", "02", "02B1"}));
    EXPECT_FALSE(definitions[syprav::zmena]);
    // Spreading the right does not grant it: the template user gets no row for it.
    EXPECT_FALSE(granted.seek("- Správce", "SK", "", "", "L", "", "ZAMEK"));
    EXPECT_FALSE(Ispris("LOOK", {"SK"}));
    EXPECT_TRUE(Ispris("LOOK", {"VK"}));
}

TEST_F(FirmWithTwoStocks, GivesANewModuleItsFirstUnit) {
    data.open("SYMODS00").insert({{symods::kod, "XX"}, {symods::jmeno, "Nový"}});
    aktjedn(data, {Date(2030, 7, 1), Date(2031, 6, 30)});

    const Record unit = firm.unit("XX").row();
    EXPECT_EQ(unit[syjedn::nazev], "Nový");
    EXPECT_EQ(unit[syjedn::bano], "01");
    // The number takes the year of the first day, 2030, though the period ends in 2031.
    EXPECT_EQ(unit[syjedn::ident], 20300000);
    // Unit 02 was entered without a number and stays so: aktjedn does not renumber a unit that
    // exists.
    EXPECT_EQ(firm.unit("SK", "02").row()[syjedn::ident], 0);
}

} // namespace
} // namespace tavelorn
