// What a new firm is given before its data: the dialog that names it, its row and its first two users.

#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/syvzory.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/firms/new_firm_dialogs.h"
#include "maintenance/maintenance_test.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "support/box_widths.h"
#include "support/user.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

class NewFirmRows : public testing::Test {
protected:
    NewFirmRows() {
        Clock::set(DateTime(Date(2027, 3, 16), 8, 0, 0));
        // Beside what the installation has set there already, as the stores on the database server.
        storeInstallationSetting("HESLOSPRAVCE", "tajne");
        // The application opens the firm table at start, before any firm exists.
        workAreas::add("main", openTable(symain::table, "fino"));
    }
    ~NewFirmRows() override { Clock::set({}); }

    static void expectNoFirm() {
        EXPECT_TRUE(openTable(symain::table).atEnd());
        EXPECT_TRUE(openTable(sylusk::table).atEnd());
    }
    /// The user rows of a firm, in the order written.
    static std::vector<Record> usersOf(int fino) {
        std::vector<Record> users;
        for (const Record& user : openTable(sylusk::table).all())
            if (user[sylusk::fino] == fino)
                users.push_back(user);
        return users;
    }

    TestInstallation installation{maintenanceModules, Firms::None};
    int fino = -1;
};

// The dialog's boxes as its table gives them, and each way out that creates nothing.
TEST_F(NewFirmRows, TheDialogOffersItsBoxesAndRefusesAnEmptyNameOrFolder) {
    for (const char* leave : {"Skončit", "ESC"}) {
        SCOPED_TRACE(leave);
        User user;
        user.start([&] { fino = vytvornovou(); });
        EXPECT_EQ(user.title(), "Tvorba nové firmy");
        user.sees("Název firmy").sees("Adresář pro data");
        EXPECT_EQ(user.text("adresar"), "DATA");
        expectBoxesTakeTheirWidths(
            user, {{"nazev", 30, QString(30, 'n')}, {"adresar", 100, QString(100, 'a'), QString(100, 'A')}});

        user.type("nazev", "").click("Vytvořit").sees("SYSTEM 103").click("OK");
        EXPECT_EQ(user.focus(), "nazev");
        user.type("nazev", "Alfa").type("adresar", "").click("Vytvořit").sees("SYSTEM 104").click("OK");
        EXPECT_EQ(user.focus(), "adresar");
        user.type("adresar", "firmy");
        EXPECT_EQ(user.text("adresar"), "FIRMY");

        if (QString(leave) == "ESC")
            user.press("ESC");
        else
            user.click(leave);
        EXPECT_EQ(fino, 0);
        expectNoFirm();
        EXPECT_FALSE(folderExists("FIRMY"));
        EXPECT_FALSE(folderExists("DATA"));
    }
}

// A number that no firm has: a new row of the call's name and folder, numbered by the firm table, and on it
// the template user "- Správce" and the administrator who inherits it; the firm table is left on that row.
TEST_F(NewFirmRows, AnUnknownNumberGetsARowOfTheCallsNameAndFolderAndTheTwoUsers) {
    ScriptedPrompter script;
    script.expect("Firma je založena");
    registry().call("tvorpristup", {Value("Beta s.r.o."), Value("BETA\\"), Value(7)});
    script.verify();

    Cursor firms = openTable(symain::table);
    ASSERT_FALSE(firms.atEnd());
    const Record firm = firms.record();
    EXPECT_EQ(firm[symain::fino], 1);
    EXPECT_EQ(workAreas::get("main")[symain::fino], 1);
    EXPECT_EQ(firm[symain::nazev], "Beta s.r.o.");
    EXPECT_EQ(firm[symain::hlavfi], "Beta s.r.o.");
    EXPECT_EQ(firm[symain::pathf], "BETA\\");
    EXPECT_EQ(firm[symain::pathw], "OKNA\\");
    EXPECT_EQ(firm[symain::jazyk], "CZ");
    EXPECT_TRUE(firm[symain::uconline]);
    EXPECT_TRUE(firm[symain::tiskhlav]);
    EXPECT_EQ(firm[symain::dataname], "YKSYSTEM");

    const std::vector<Record> users = usersOf(1);
    ASSERT_EQ(users.size(), 2u);
    const Record& model = users[0];
    EXPECT_EQ(model[sylusk::jmeno], "- Správce");
    EXPECT_EQ(model[sylusk::uzjmeno], "- Správce");
    EXPECT_EQ(model[sylusk::status], "D");
    EXPECT_EQ(model[sylusk::expir], "A");
    EXPECT_EQ(model[sylusk::uzlevel], "A");
    EXPECT_EQ(model[sylusk::vzorpris], "");
    EXPECT_EQ(model[sylusk::datum], Date(2027, 3, 16));
    for (const char* typed : {"", "tajne", "- Správce", "TRIMOLA"})
        EXPECT_FALSE(passwordMatches(model[sylusk::heslo], typed)) << typed;

    const Record& administrator = users[1];
    EXPECT_EQ(administrator[sylusk::jmeno], "_SPRAVCE");
    EXPECT_EQ(administrator[sylusk::uzjmeno], "spravce");
    EXPECT_EQ(administrator[sylusk::status], "P");
    EXPECT_EQ(administrator[sylusk::expir], "A");
    EXPECT_EQ(administrator[sylusk::uzlevel], "A01");
    EXPECT_EQ(administrator[sylusk::vzorpris], "- Správce");
    EXPECT_EQ(administrator[sylusk::datum], Date(2027, 3, 16));
    EXPECT_TRUE(passwordMatches(administrator[sylusk::heslo], "tajne"));
}

// A new row, made on 16 March 2027 with nobody naming another first day, starts its period on 1 January 2027:
// the period is the calendar year the firm keeps its books for, and one begun on the day the firm was set up
// would refuse every document of the weeks before it. Both users are entered today, the field holding the
// moment. A row that the firm editor saved keeps the first day typed there, while its users are entered
// today.
TEST_F(NewFirmRows, TheNewFirmsPeriodStartsOnTheYearsFirstDayAndItsUsersAreEnteredToday) {
    {
        ScriptedPrompter script;
        script.expect("Firma je založena");
        registry().call("tvorpristup", {Value("Gama"), Value("GAMA\\"), Value(0)});
        script.verify();
    }
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(1));
    EXPECT_EQ(firms[symain::startdat], Date(2027, 1, 1));
    const int edited = firms.insert({{symain::nazev, "Z editoru"},
                                     {symain::pathf, "EDITOR\\"},
                                     {symain::startdat, Date(2027, 4, 1)}})[symain::fino];
    {
        ScriptedPrompter script;
        script.expect("Firma je založena");
        registry().call("tvorpristup", {Value(""), Value(""), Value(edited)});
        script.verify();
    }
    ASSERT_TRUE(firms.seek(edited));
    EXPECT_EQ(firms[symain::startdat], Date(2027, 4, 1));
    for (const int of : {1, edited}) {
        const std::vector<Record> users = usersOf(of);
        ASSERT_EQ(users.size(), 2u) << of;
        for (const Record& user : users)
            EXPECT_EQ(DateTime(user[sylusk::datzada]).date(), Date(2027, 3, 16)) << user[sylusk::jmeno];
    }
}

// The firm editor has saved the row already: it keeps what was typed there, gets no second row, and the
// firm table stays where it was.
TEST_F(NewFirmRows, AFirmThatHasItsRowOnlyGetsItsTwoUsers) {
    Cursor firms = openTable(symain::table);
    firms.insert({{symain::nazev, "Alfa"}, {symain::pathf, "ALFA\\"}});
    const int fino = firms.insert({{symain::nazev, "Z editoru"},
                                   {symain::hlavfi, "Hlavička z editoru"},
                                   {symain::pathf, "EDITOR\\"},
                                   {symain::pathw, "FORMY\\"},
                                   {symain::jazyk, "SK"}})[symain::fino];
    ASSERT_EQ(fino, 2);
    Cursor& shared = workAreas::get("main");
    shared.top();
    ScriptedPrompter script;
    script.expect("Firma je založena");
    registry().call("tvorpristup", {Value(""), Value(""), Value(fino)});
    script.verify();

    EXPECT_EQ(shared[symain::fino], 1);
    EXPECT_THAT(column(openTable(symain::table), "NAZEV"), ElementsAre("Alfa", "Z editoru"));
    Cursor edited = openTable(symain::table, "fino");
    ASSERT_TRUE(edited.seek(fino));
    EXPECT_EQ(edited[symain::hlavfi], "Hlavička z editoru");
    EXPECT_EQ(edited[symain::pathw], "FORMY\\");
    EXPECT_EQ(edited[symain::jazyk], "SK");
    QStringList names;
    for (const Record& user : usersOf(fino))
        names << user[sylusk::jmeno] + " " + user[sylusk::status];
    EXPECT_THAT(names, ElementsAre("- Správce D", "_SPRAVCE P"));
    EXPECT_TRUE(usersOf(1).empty());
}

// The chosen folder comes back trimmed and ending in a backslash, however its row writes it; closing the
// window, or having no list of templates at all, gives VZOR.
TEST_F(NewFirmRows, TheTemplateFolderComesBackAsAFolderOfTheProgram) {
    Database::at("MAIN\\").empty("SYVZORY");
    Cursor templates = openTable(syvzory::table);
    const struct {
        const char* folder;
        const char* description;
    } rows[] = {{"OBCHOD", "Bez lomítek"},
                {"\\SKLAD", "Jen úvodní"},
                {"VYROBA\\", "Jen koncové"},
                {"\\SERVIS\\", "Obě"},
                {"  DILNA  ", "S mezerami"}};
    for (const auto& row : rows)
        templates.insert({{syvzory::cesta, row.folder}, {syvzory::popis, row.description}});
    // A folder below the program's, given as the program gives every such folder: no backslash before it.
    const QStringList expected{"OBCHOD\\", "SKLAD\\", "VYROBA\\", "SERVIS\\", "DILNA\\"};

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].folder);
        QString chosen;
        User user;
        user.start([&] { chosen = askForTemplateFolder(); });
        EXPECT_EQ(user.title(), "Výběr vzoru");
        user.pick("vzory", rows[i].description).click("Vybrat");
        EXPECT_EQ(chosen, expected[i]);
    }
    {
        QString chosen;
        User user;
        user.start([&] { chosen = askForTemplateFolder(); });
        user.click("Zavřít");
        EXPECT_EQ(chosen, "VZOR\\");
    }
    Database::at("MAIN\\").drop("SYVZORY");
    User user;
    QString chosen;
    user.start([&] { chosen = askForTemplateFolder(); });
    EXPECT_EQ(chosen, "VZOR\\");
}

// The list of templates shows each folder in a column 100 wide and its description in one 200 wide, laid
// out in the program's own measure, so in that proportion and no narrower; a list of no rows offers nothing
// to choose, and gives VZOR.
TEST_F(NewFirmRows, TheTemplateListShowsFolderAndDescriptionAndWithoutRowsGivesVzor) {
    Database::at("MAIN\\").empty("SYVZORY");
    openTable(syvzory::table).insert({{syvzory::cesta, "OBCHOD"}, {syvzory::popis, "Obchodní firma"}});
    {
        QString chosen;
        User user;
        user.start([&] { chosen = askForTemplateFolder(); });
        ASSERT_EQ(user.title(), "Výběr vzoru");
        const std::vector<int> widths = user.columnWidths("vzory");
        ASSERT_EQ(widths.size(), 2u);
        EXPECT_GE(widths[0], 100);
        EXPECT_NEAR(double(widths[1]) / widths[0], 2.0, 0.1);
        ASSERT_EQ(user.rows("vzory").size(), 1u);
        EXPECT_EQ(user.rows("vzory")[0].value(0).trimmed(), "OBCHOD");
        EXPECT_EQ(user.rows("vzory")[0].value(1).trimmed(), "Obchodní firma");
        user.click("Zavřít");
    }
    Database::at("MAIN\\").empty("SYVZORY");
    QString chosen;
    User user;
    user.start([&] { chosen = askForTemplateFolder(); });
    if (user.title() == "Výběr vzoru") // shown or not, nothing can be chosen in it
        user.click("Vybrat");
    EXPECT_EQ(chosen, "VZOR\\");
}

// The users are not looked for before they are written: a second call for the same firm gives it a second
// template user and a second administrator, and the firm keeps its one row.
TEST_F(NewFirmRows, EachCallGivesTheFirmAnotherPairOfUsers) {
    ScriptedPrompter script;
    script.expect("Firma je založena");
    registry().call("tvorpristup", {Value("Delta"), Value("DELTA\\"), Value(0)});
    script.expect("Firma je založena");
    registry().call("tvorpristup", {Value(""), Value(""), Value(1)});
    script.verify();
    EXPECT_EQ(openTable(symain::table).rowCount(), 1);
    QStringList names;
    for (const Record& user : usersOf(1))
        names << user[sylusk::jmeno] + " " + user[sylusk::status];
    EXPECT_THAT(names, ElementsAre("- Správce D", "_SPRAVCE P", "- Správce D", "_SPRAVCE P"));
}

// A source folder without a firm database in it does not count: the firm is filled from the templates, its
// missing data folder made, as when no source is given.
TEST_F(NewFirmRows, ASourceFolderWithoutAFirmDatabaseFillsTheFirmFromTheTemplates) {
    makeFolder("PRAZDNA");
    writeText("PRAZDNA\\dopis.txt", "x");
    ScriptedPrompter script;
    script.expect("Firma je založena");
    registry().call("tvorpristup", {Value("Gama"), Value("GAMA\\"), Value(0)});
    script.verify();
    Database::at("MAIN\\").drop("SYVZORY"); // VZOR alone, without a window that asks
    ASSERT_FALSE(folderExists("GAMA"));

    registry().call("tvordata", {Value(0), Value("PRAZDNA\\")});

    EXPECT_TRUE(folderExists("GAMA"));
    Database& data = Database::at("GAMA\\");
    EXPECT_EQ(data.tables(), Database::at("VZOR\\").tables());
    EXPECT_EQ(column(data.open("SYMODS00"), "KOD"), column(Database::at("VZOR\\").open("SYMODS00"), "KOD"));
    EXPECT_FALSE(data.open("SYJEDN00").atEnd());
    EXPECT_FALSE(data.open("SYPRFI00").atEnd());
    EXPECT_FALSE(tableExists("PRAZDNA\\SYJEDN00"));
}

} // namespace
} // namespace tavelorn
