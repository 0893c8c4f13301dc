/*
 * Drives the login window as a user would and then checks what is left in the user row, the
 * session and the files of the folder MAIN. The shell types a name and a password, the user object
 * reads and answers what is on the screen, and command runs one of the program's own expressions,
 * such as the logout or the change of a password. Rights, states and damages to tables are put in
 * place before the login that has to notice them. Several tests log in repeatedly, and there the
 * order matters: the earlier window has to be closed, or the earlier login ended or replaced,
 * before the next attempt can start.
 */
#include "shell_test.h"

#include "core/access/secrets.h"
#include "handles/irserv.h"
#include "handles/syjedn.h"
#include "maintenance/firms/new_firm.h"
#include "platform/files/own_files.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/formula/registry.h"
#include "platform/storage/server_logins.h"
#include "platform/values/czech.h"
#include "support/loopback_servers.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace tavelorn {
namespace {

using namespace testing;
using Login = ShellTest;

// The same words answer a mistyped password, a password of another firm and a password that has
// run out, so a match on them does not tell which of these it was.
const QString wrong = "jméno nebo heslo není správné";

// Five attempts go to one name and the sixth to another, and the sixth still closes the window:
// refusals are counted for the window, not for the name.
TEST_F(Login, SixWrongPasswordsCloseTheWindowAndTheMenuOffersItAgain) {
    for (int attempt = 1; attempt <= 5; ++attempt)
        shell.logIn("spravce", "omyl").sees(wrong).click("OK");
    // After a refusal the name stays in its box. That is how the fifth refusal is told from the
    // sixth, after which the box is empty because the window is a new one.
    EXPECT_EQ(user.text("jmeno"), "spravce");
    shell.logIn("- Správce", "").sees(wrong).click("OK");

    EXPECT_EQ(user.text("jmeno"), ""); // the window that is offered once more
    user.press("ESC");
    // pocetvst counts logins that succeeded: six refusals leave it at 0, and the one good login
    // below makes it 1.
    EXPECT_EQ(rowOf()[sylusk::pocetvst], 0);
    EXPECT_THAT(user.menu(), ElementsAre("Systém", "Nápověda"));

    user.choose("Nápověda", "O aplikaci").sees("Verze : ").press("ESC");
    user.choose("Systém", "Přihlášení…");
    shell.logIn("Správce", "TriMola");
    EXPECT_TRUE(isLoggedIn());
    EXPECT_EQ(rowOf()[sylusk::pocetvst], 1);
}

// A workstation that reaches the server with a clerk's own login logs in that clerk alone: not the
// administrator, whose rights in the program the server would not give to the clerk's login.
TEST_F(Login, AClerksWorkstationLogsInNoOtherUser) {
    if (!std::getenv("TAVELORN_TEST_SERVER_CLERK"))
        GTEST_SKIP() << "Only with the stores reached by a clerk's own login on the tests' server.";
    // Without arguments logIn gives the administrator's name and password, which is the other user
    // here.
    shell.logIn().sees("jiného uživatele").click("OK");
    user.press("ESC"); // the window that is offered once more
    EXPECT_FALSE(isLoggedIn());
    EXPECT_EQ(rowOf()[sylusk::pocetvst], 0);
}

TEST_F(Login, SomeStatesAreRefusedAndLeaveNoTrace) {
    // The first ESC brings the window once more, so a second one is needed before the menu can be
    // used.
    shell.start().press("ESC").sees("Heslo").press("ESC");
    const std::pair<const char*, const char*> refusals[]{
        {"B", "zablokován"}, {"U", "výhradním"}, {"C", "výhradním"},
        {"F", "výhradním"},  {"D", "jako vzor"}, {"E", "vypršela"},
    };
    for (const auto& [state, text] : refusals) {
        // Taken after the state has been set, so that the comparison below covers the whole row: a
        // refusal may neither count a login nor change the state or the identifier of the login.
        const Record before = rowOf().update({{sylusk::status, state}});
        user.choose("Systém", "Přihlášení…");
        shell.logIn().sees(text).click("OK");
        EXPECT_FALSE(isLoggedIn()) << state;
        EXPECT_EQ(rowOf().record(), before);
    }
    // A login that succeeds leaves one UID file in MAIN, so a refused one must not have left its
    // own behind.
    EXPECT_THAT(listFiles("MAIN", "*.UID"), IsEmpty());
}

TEST_F(Login, TheLogoutKeepsWhatTheAdministratorHasSetMeanwhile) {
    shell.start();
    // A state that the administrator gives a user who is at work (blocked, made a template, password
    // expired) outlives the logout.
    const std::pair<const char*, const char*> states[]{{"A", "P"}, {"V", "V"}, {"F", "C"}, {"B", "B"},
                                                       {"M", "M"}, {"U", "U"}, {"D", "D"}, {"E", "E"}};
    // Only two letters change at the logout: A, the state of a user at work, becomes P, and F
    // becomes C. The other six are found as they were set.
    for (const auto& [set, left] : states) {
        // The letter left by the round before could refuse the login, as B and D do. Each round
        // therefore starts from M, which the login turns into A.
        rowOf().update({{sylusk::status, "M"}});
        shell.logIn();
        EXPECT_EQ(rowOf()[sylusk::status], "A");
        rowOf().update({{sylusk::status, set}});
        command("yksystem.systemuser.logout()");
        if (QString(set) == u"E")
            user.sees("Platnost hesla vypršela").click("OK");
        user.waits(std::chrono::seconds(2));
        EXPECT_EQ(rowOf()[sylusk::status], left) << set;
        // The window is left open for the logIn of the next round.
        user.choose("Systém", "Přihlášení…").sees("Heslo");
    }
}

TEST_F(Login, APasswordCountsDownToItsEnd) {
    // expir holds the logins that remain. With 1 the first login announces one more, the second
    // announces that it is the last, and the logout after it puts the row into state E.
    rowOf().update({{sylusk::expir, "1"}});
    shell.logIn().sees("zbývajících přihlášení: 1").click("OK");
    command("yksystem.adduser()");
    shell.logIn().sees("poslední přihlášení").click("OK");
    EXPECT_TRUE(isLoggedIn());

    command("yksystem.systemuser.logout()").sees("vypršela").click("OK");
    EXPECT_EQ(rowOf()[sylusk::status], "E");
    command("yksystem.adduser()");
    // The password that was right a moment ago now gets the general refusal, not the word about
    // expiry that a row merely set to E gets.
    shell.logIn().sees(wrong).click("OK").press("ESC");
}

// The second argument of rowOf is the number of the firm. Firms are numbered as they are made,
// after the first one that is there from the start, so Alfa is 2 and Cizí is 3. Changing the
// password in the row of firm 3 is what keeps Cizí out of the list.
TEST_F(Login, OffersTheFirmsThatThePasswordOpens) {
    createFirm({.name = "Alfa", .folder = "ALFA"});
    createFirm({.name = "Cizí", .folder = "CIZI"});
    rowOf("_SPRAVCE", 3).update({{sylusk::heslo, hashPassword("jiné")}});

    shell.start({"", "", "", "NA"});
    shell.logIn();
    EXPECT_THAT(user.rows("Firmy"),
                ElementsAre(ElementsAre("Alfa", "2"), ElementsAre("Zkušební firma", "1")));
    user.press("ENTER");
    EXPECT_EQ(session().gpathf, "ALFA\\");

    // The new login starts while the one in Alfa still holds. DOWN goes to the second row, which
    // is firm 1 in the order by heading.
    command("yksystem.adduser()");
    shell.logIn().press("DOWN", "ENTER");
    EXPECT_EQ(session().gfino, 1);
    // The formula reads the heading of the firm and the state of the user through the names main
    // and lusk, so both must have moved to firm 1. ALLTRIM takes off the blanks that fill the
    // field; the A at the end is the state.
    EXPECT_EQ(Formula("ALLTRIM(main.nazev) + lusk.status").evaluate(), "Zkušební firmaA");
    // Changing firms ends the login in the firm that was left: its row is back at P, and only the
    // UID file of the new login remains.
    EXPECT_EQ(rowOf("_SPRAVCE", 2)[sylusk::status], "P");
    EXPECT_THAT(listFiles("MAIN", "*.UID"), SizeIs(1));
}

TEST_F(Login, StartedForOneFirmAPasswordOfAnotherFirmFails) {
    createFirm({.name = "Alfa", .folder = "ALFA"});
    rowOf("_SPRAVCE", 2).update({{sylusk::heslo, hashPassword("jiné")}});
    // With a firm given at the start, only the password stored for that firm counts. The one typed
    // still opens firm 1, and must not do so here.
    shell.start({"2"});
    shell.logIn().sees(wrong).click("OK");
    EXPECT_EQ(user.text("jmeno"), "spravce") << "the window stays for the next attempt";
    user.press("ESC");
    user.press("ESC"); // the login offered once more
    EXPECT_FALSE(isLoggedIn());
    EXPECT_EQ(rowOf()[sylusk::pocetvst], 0);
}

// The name and the password were right, but the login is complete only when a firm has been
// chosen. Until then the session has no user and the row stays at P.
TEST_F(Login, EscInTheFirmListLogsNobodyIn) {
    createFirm({.name = "Alfa", .folder = "ALFA"});
    shell.logIn();
    EXPECT_THAT(user.rows("Firmy"), SizeIs(2));
    user.press("ESC");
    EXPECT_EQ(user.text("jmeno"), "") << "the login offered once more";
    user.press("ESC");
    EXPECT_FALSE(isLoggedIn());
    EXPECT_EQ(session().gaktjmeno, "");
    EXPECT_EQ(rowOf()[sylusk::status], "P");
}

TEST_F(Login, StaysInForceWhileAWindowIsOpenOrTheNextOneIsGivenUp) {
    shell.logIn();
    // The identifier is the same in the session and in the user row. Finding it unchanged at the
    // end proves that the first login went on, where the name alone could also belong to a second
    // login of the same user.
    const QString id = session().gaktzamek;
    openWindow();
    command("yksystem.adduser()").sees("zavřete").click("OK");
    command("yksystem.systemuser.logout()").sees("zavřete").click("OK").closeWindow();
    command("yksystem.adduser()").sees("Heslo").press("ESC");
    EXPECT_EQ(session().gaktjmeno, "_SPRAVCE");
    EXPECT_EQ(rowOf()[sylusk::userident], id);
}

TEST_F(Login, AFirmOfAnotherYearWorksOnItsLastDay) {
    createFirm({.name = "Loni", .folder = "LONI", .firstDay = {2025, 1, 1}});
    shell.start({"2"});
    shell.logIn().sees("Pracovní datum je proto 31.12.2025").click("OK");

    // The period runs from 1.1.2025 to 31.12.2025, so this is the first day past its end. The
    // refusal leaves the window open, and ESC then keeps the old date.
    command("showWindow('sydach00')")
        .type("datum", "1.1.2026")
        .press("ENTER")
        .sees("do 31.12.2025")
        .click("OK");
    user.press("ESC");
    EXPECT_EQ(session().gdatum, Date(2025, 12, 31));
    command("showWindow('sydach00')").type("datum", "1.7.25").press("ENTER");
    EXPECT_EQ(Desktop::title(), "Loni (_SPRAVCE, 01.07.2025) - Tavelorn");
    // Dates typed short are completed from the working date, which the step above has put into
    // 2025. A missing year becomes 2025, and the year 75, which would lie 50 years ahead, falls
    // into the past century.
    EXPECT_EQ(czech::parseDate(u"3.2"), Date(2025, 2, 3));
    EXPECT_EQ(czech::parseDate(u"3.2.75"), Date(1975, 2, 3)) << "the clock's year would make it 2075";
}

TEST_F(Login, RepairsTheContactsTagAndEachMissingFieldOfTheTypesButNotAPartnerTableThatHasItsDiscount) {
    Database& firm = Database::at("DATA\\");
    TableDefinition contacts = firm.definition("OBKONT01");
    // A copy from before the damage, to compare the repaired table with.
    const TableDefinition contactsNow = contacts;
    std::ranges::find(contacts.tags, "PARTNER", &TagDefinition::name)->key = "PRNO+PRKOD";
    firm.alter(contacts);
    TableDefinition types = firm.definition("UCTYPE01");
    const TableDefinition typesNow = types;
    std::erase_if(types.fields, [](const FieldDefinition& field) { return field.name == u"DOPLNTYP"; });
    firm.alter(types);
    // Of the two fields DCGN and DPHTYP only the second is removed. The login looks for DCGN
    // alone, so this table must come through with DPHTYP still missing.
    TableDefinition partners = firm.definition("OBPRTN01");
    std::erase_if(partners.fields, [](const FieldDefinition& field) { return field.name == u"DPHTYP"; });
    firm.alter(partners);

    shell.logIn();
    EXPECT_EQ(session().firm().definition("OBKONT01"), contactsNow);
    // Only the number of fields and the name are compared, which leaves open where in the table
    // the repaired field stands.
    const TableDefinition typesThen = session().firm().definition("UCTYPE01");
    EXPECT_EQ(typesThen.fields.size(), typesNow.fields.size());
    EXPECT_EQ(std::ranges::count(typesThen.fields, "DOPLNTYP", &FieldDefinition::name), 1)
        << "added beside NEDANOVY";
    EXPECT_EQ(session().firm().definition("OBPRTN01"), partners)
        << "with DCGN there, DPHTYP is not asked for";
}

TEST_F(Login, TheWorkingDateTakesTheFirstDayOfThePeriodButNotTheDayBefore) {
    createFirm({.name = "Loni", .folder = "LONI", .firstDay = {2025, 1, 1}});
    shell.start({"2"});
    shell.logIn().sees("Pracovní datum je proto 31.12.2025").click("OK");

    user.choose("Systém", "Pracovní datum…")
        .type("datum", "31.12.2024")
        .press("ENTER")
        .sees("31.12.2025")
        .click("OK");
    EXPECT_EQ(session().gdatum, Date(2025, 12, 31));
    // Typed into the window that the refusal left open. Both ends of the period belong to it:
    // 1.1.2025 is taken, 31.12.2024 is not.
    user.type("datum", "1.1.2025").press("ENTER");
    EXPECT_EQ(session().gdatum, Date(2025, 1, 1));
    EXPECT_EQ(Desktop::title(), "Loni (_SPRAVCE, 01.01.2025) - Tavelorn");
}

TEST_F(Login, TakesUnitsFromTheUserBeforeTheTemplates) {
    addUser("EVA").update({{sylusk::vzorpris, "_SPRAVCE"}});
    rowOf("- Správce").update({{sylusk::vzorpris, "EVA"}}); // a circle
    grant("EVA", "JEDNAKT", "02", {"FV"});
    grant("EVA", "POSUNDATA", 30, {"FV", "", "01"});
    grant("_SPRAVCE", "JEDNAKT", "03", {"FV"});
    grant("_SPRAVCE", "JEDNAKT", "01", {"SK"});
    grant("_SPRAVCE", "LOKAKT", "07", {"SK", "", "04"});
    shell.logIn("eva");

    // Templates are followed from EVA to _SPRAVCE and on to "- Správce", whose template is EVA
    // again. The search has to stop there, and the user is not listed as a template of her own.
    EXPECT_THAT(session().gvzorpris, ElementsAre("_SPRAVCE", "- Správce"));
    // Her own 02 wins over the 03 of her template. The location below is granted only to _SPRAVCE
    // and so reaches her through the template.
    EXPECT_EQ(session().currentUnit("FV"), "02");
    EXPECT_EQ(session().gsklokace, "07");
    EXPECT_EQ(IsprisNumber("POSUNDATA", {"FV", "", "01"}), 30);
    // Her 30 was granted for FV only, so FP has the default 7.
    EXPECT_EQ(IsprisNumber("POSUNDATA", {"FP", "", "01"}), 7);
    EXPECT_TRUE(Ispris("DLEDATA", {"FP", "", "01"}));
}

TEST_F(Login, AUserWithoutUnitsOrTemplateWorksInTheFirstUnitsAndGetsTheItemListsSetFromItsRight) {
    addUser("FRANTA").update({{sylusk::vzorpris, ""}});
    grant("FRANTA", "CISLJEDN", QString("02"), {"SK", "CISL"});
    shell.logIn("franta");

    EXPECT_THAT(session().gvzorpris, IsEmpty());
    for (const char* module : {"DO", "OB", "SK", "UC"})
        EXPECT_EQ(session().currentUnit(module), "01") << module;
    EXPECT_EQ(session().currentUnit("SY"), "00");
    EXPECT_EQ(session().gsklokace, "01");
    EXPECT_EQ(session().gvklokace, "01");
    EXPECT_EQ(session().gskciakt, "02");

    // The tree of item groups is a setting of the units that keep stock only.
    const auto rows = [](const QString& module) {
        // Adds one for each matching row, so the expected 1 also rules out a setting written
        // twice.
        int found = 0;
        Cursor rights = openTable("DATA\\SYPRIS00");
        for (const Record& row : rights.all())
            found += row[sypris::jmeno] == u"FRANTA" && row[sypris::pravo] == u"STRUKTURCI" &&
                     row[sypris::modul] == module && row[sypris::jednno] == u"01";
        return found;
    };
    EXPECT_EQ(rows("FV"), 1);
    EXPECT_EQ(rows("PO"), 0);
    EXPECT_FALSE(Ispris("STRUKTURCI", {"FV", "", "01"}));
    EXPECT_EQ(IsprisNumber("POSUNDOKL", {"PO", "", "01"}), 0);
    EXPECT_FALSE(Ispris("DLEDOKLADU", {"PO", "", "01"}));
}

TEST_F(Login, BringsTheVatCodesUpToDateOnlyForAFirmThatKeepsItsBooksInCrowns) {
    Database::at("DATA\\").empty("UCDPHK01");
    // The currency of the unit UC decides. ASSERT_TRUE returns from this lambda only, which is why
    // the lambda has no result; the test itself would go on after a failure.
    const auto setCurrency = [](const QString& currency) {
        Cursor units = openTable("DATA\\SYJEDN00", "jednno");
        ASSERT_TRUE(units.seek("UC"));
        units.update({{syjedn::mena, currency}});
    };
    const auto hasNewCodes = [] { return openTable("DATA\\UCDPHK01", "dphkod").seek("T15"); };
    // The firm in euros has to come first: once a login in crowns has filled the emptied table,
    // nothing would show whether the other one had left it alone.
    setCurrency("EUR");
    shell.logIn();
    EXPECT_FALSE(hasNewCodes());

    setCurrency("Kč");
    command("yksystem.adduser()");
    shell.logIn();
    EXPECT_TRUE(hasNewCodes());
}

TEST_F(Login, KeepsTheColumnFileUnlessTheUserDropsIt) {
    shell.logIn();
    const QString file = session().columnFile;
    command("yksystem.adduser()");
    shell.logIn();
    EXPECT_EQ(session().columnFile, file);
    command("Konec(.T.)");
    EXPECT_FALSE(tableExists(file));
    EXPECT_EQ(rowOf()[sylusk::prstsoub], "");
}

TEST_F(Login, RepairsTheTablesOfAnOlderFirm) {
    Database& firm = Database::at("DATA\\");
    TableDefinition codes = firm.definition("SKPKOD01");
    const TableDefinition present = codes;
    std::ranges::find(codes.tags, "KOD", &TagDefinition::name)->key = "KOD";
    firm.alter(codes);
    // The table is put back with a single field, so the login finds it under its name but without
    // ROCKOD.
    firm.drop("UCVDPH01");
    firm.create({"UCVDPH01", {FieldDefinition::parse("KOD", "C 3")}});
    // Here DCGN is missing too, and with it gone the login adds both fields.
    TableDefinition partners = firm.definition("OBPRTN01");
    const TableDefinition partnersNow = partners;
    std::erase_if(partners.fields, [](const FieldDefinition& field) {
        return field.name == u"DCGN" || field.name == u"DPHTYP";
    });
    firm.alter(partners);
    TableDefinition lines = firm.definition("UCKOHB01");
    const TableDefinition linesNow = lines;
    std::ranges::find(lines.tags, "DOKLAD", &TagDefinition::name)->key = "DOKLAD+UCETNO";
    firm.alter(lines);

    shell.logIn();
    EXPECT_EQ(session().firm().definition("SKPKOD01"), present);
    EXPECT_TRUE(session().firm().open("UCVDPH01").has("ROCKOD"));
    EXPECT_EQ(session().firm().definition("OBPRTN01").fields.size(), partnersNow.fields.size());
    EXPECT_EQ(session().firm().definition("UCKOHB01"), linesNow);
}

TEST_F(Login, OutlivesTheRebuildOfItsFirmsData) {
    rowOf().update({{sylusk::status, "V"}});
    shell.logIn();
    command("obnovdata(1)").sees("pokračovat").click("OK").sees("TEMPDATA").click("OK");
    user.sees("je dokončena").click("OK");
    EXPECT_TRUE(fileExists("DATA\\TDCASTKU.TXT"));
    user.choose("Systém", "Uživatelské nastavení…");
    EXPECT_THAT(user.rows("nastaveni"), Not(IsEmpty()));
}

TEST_F(Login, ARebuildOfTheFirmsDataGivenUpLeavesThemAsTheyWere) {
    rowOf().update({{sylusk::status, "V"}});
    shell.logIn();
    user.choose("Správa", "Údržba", "Obnova dat firmy…").click("Vybrat");
    user.sees("Chcete pokračovat?").click("Zrušit").sees("Obnova dat nebyla provedena.").click("OK");
    // Neither the working copy in TEMPDATA nor the text file that a finished rebuild writes may be
    // there.
    EXPECT_FALSE(tableExists("TEMPDATA\\SYJEDN00"));
    EXPECT_FALSE(fileExists("DATA\\TDCASTKU.TXT"));
}

TEST_F(Login, GoesOnWithoutWhatThisVersionLacks) {
    grant("_SPRAVCE", "POSTARTU", "NENI", {"SY"});
    shell.logIn().sees("NENI").click("OK");
    EXPECT_TRUE(isLoggedIn());
}

TEST_F(Login, KeepsTheProxyPasswordOutOfTheRequestFile) {
    makeFolder("brana");
    const WebServer proxy("brana");
    grant("_SPRAVCE", "AUTOKURZ", true, {"SY"});
    grant("_SPRAVCE", "PROXY", "brana", {"SY"});
    writeText("brana.ini", QString("<PROXYIP>127.0.0.1</PROXYIP><PROXYPORT>%1</PROXYPORT>"
                                   "<PROXYUSR>eva</PROXYUSR><PROXYPWD>tajne</PROXYPWD>")
                               .arg(proxy.port()));
    shell.logIn()
        .sees("Kurzy ČNB se nepodařilo stáhnout: server www.cnb.cz")
        .click("OK"); // it tunnels nothing

    // The name and password for the proxy travel in the header of the CONNECT request. The proxy
    // opens no tunnel, so the rates cannot be fetched, and no cnb.dat may remain on the disk.
    EXPECT_TRUE(proxy.requests().startsWith("CONNECT www.cnb.cz:443 ")) << proxy.requests().toStdString();
    EXPECT_TRUE(proxy.requests().contains("Proxy-Authorization: Basic ZXZhOnRham5l"));
    EXPECT_FALSE(fileExists("cnb.dat"));
}

TEST_F(Login, UnderIrejBringsTheCopyOfTheInsolvencyRegisterUpToDate) {
    makeFolder("isir");
    const WebServer service("isir", true);
    serveOneInsolvencyEvent(service);
    grant("_SPRAVCE", "IREJ", true, {"SY", "", "00"});
    shell.logIn();

    Cursor position = openTable(irserv::table);
    ASSERT_TRUE(position.top());
    // The copy starts empty, so the service is asked for events from 0 on; the number of the last
    // one is then kept, filled with blanks on the left to ten characters.
    EXPECT_EQ(position[irserv::id], "        41");
    EXPECT_TRUE(
        service.requests().startsWith("GET /isir_ws/services/IsirPub001/getIsirPub0012?long_1=0 HTTP/1.1"));
}

TEST_F(Login, TheUserChangesTheirPassword) {
    openTable(symain::table).update({{symain::minpasw, 6}});
    shell.logIn();
    command("yksystem.systemuser.chpasw()");
    // Four wrong entries of the present password ask again, and the fifth ends the change.
    for (int attempt = 1; attempt <= 4; ++attempt)
        user.type("omyl\n").sees("Zadejte je znovu").click("OK");
    user.type("omyl\n").sees("beze změny").click("OK");

    rowOf().update({{sylusk::expir, "5"}});
    // Five characters, one fewer than the minimum set above. The next try has six and passes, but
    // its repetition differs, so both have to be typed again.
    command("yksystem.systemuser.chpasw()").type("trimola\nkrátk\n").sees("příliš krátké").click("OK");
    user.type("Text2", "dlouhé\n").type("jiné\n");
    EXPECT_FALSE(user.isVisible("Text3"));
    // Capitals and small letters count as the same, so this repetition agrees.
    user.type("DLOUHÉ\ndlouhé\n").sees("bylo změněno").click("OK");
    EXPECT_TRUE(passwordMatches(rowOf()[sylusk::heslo], "dlouhé"));
    // The new password ends the countdown: the 5 gives way to A.
    EXPECT_EQ(rowOf()[sylusk::expir], "A");
}

// On a workstation that reaches the server with the user's own login, the next start finds the new password
// in the password file that libpq reads, or the user is told which file must get it.
TEST_F(Login, TheOwnLoginsNewPasswordGoesIntoThePasswordFile) {
    const char* server = std::getenv("TAVELORN_TEST_SERVER");
    if (!server || std::getenv("TAVELORN_TEST_SERVER_CLERK") != std::string("SPRAVCE"))
        GTEST_SKIP() << "Only with the stores reached by the administrator's own login on the tests' server.";
    const QString file = qEnvironmentVariable("PGPASSFILE");
    const QRegularExpressionMatch address =
        QRegularExpression("host=(\\S+) port=(\\d+) .*dbname=(\\S+)")
            .match(QString::fromUtf8(readOwnFile(QString(server) + "/connection").value()));
    ASSERT_TRUE(address.hasMatch());
    Database& users = openTable(sylusk::table).database();
    const QString role = *serverLoginName(users.store(), "SPRAVCE");
    const QByteArray own =
        (address.captured(1) + u':' + address.captured(2) + u':' + address.captured(3) + u':' + role + u':')
            .toUtf8();
    // A remark and a line for another server with the same database and role, both ending in CRLF.
    // Only the line whose host, port, database and role all agree may change; the rest has to stay
    // as it is to the byte, including the last line without a line end.
    const QByteArray others = "# jiný server\r\nserver.firma.cz:5432:" + address.captured(3).toUtf8() + ':' +
                              role.toUtf8() + ":JINE\r\n";
    replaceOwnFile(file, others + own + "TRIMOLA\n*:*:*:tavelorn:VLASTNIKA");

    shell.logIn();
    command("yksystem.systemuser.chpasw()").type("trimola\n").type("nové heslo\nnové heslo\n");
    user.sees("bylo změněno").click("OK");
    EXPECT_EQ(readOwnFile(file).value_or("-").toStdString(),
              (others + own + "NOVÉ HESLO\n*:*:*:tavelorn:VLASTNIKA").toStdString());
    // lstat does not follow a link, so this proves a plain file. The mode matters because libpq
    // ignores a password file that the group or others can access.
    struct stat found {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &found), 0);
    EXPECT_TRUE(S_ISREG(found.st_mode));
    EXPECT_EQ(found.st_mode & 07777, 0600);
    const std::unique_ptr<Store> next = openStore(resolvePath(users.folder()));
    EXPECT_EQ(connectedLogin(*next).value().name, role)
        << "a fresh store with nothing but the service and the password file";

    // A file that cannot take it: the server's password has changed all the same, and the user learns where
    // to write it, but not the password.
    const QString elsewhere = file + ".elsewhere";
    // The password file becomes a link to a file elsewhere. The program must neither write through
    // the link nor replace it.
    QFile::remove(file);
    replaceOwnFile(elsewhere, own + "NOVÉ HESLO\n");
    ASSERT_TRUE(QFile::link(elsewhere, file));
    command("yksystem.systemuser.chpasw()").type("nové heslo\n").type("třetí\ntřetí\n");
    user.sees("bylo změněno").click("OK");
    EXPECT_FALSE(user.isAsked("TŘETÍ"));
    user.sees("bylo změněno, ale do souboru hesel " + file).sees("odkaz").click("OK");
    EXPECT_EQ(readOwnFile(elsewhere).value_or("-").toStdString(), (own + "NOVÉ HESLO\n").toStdString());
    EXPECT_TRUE(passwordMatches(rowOf()[sylusk::heslo], "třetí"));
}

TEST_F(Login, ANewPasswordIsMeasuredWithoutItsBlanksAndNothingIsWrittenUntilItIsRepeated) {
    openTable(symain::table).update({{symain::minpasw, 6}});
    shell.logIn();
    const QString stored = rowOf()[sylusk::heslo];
    user.choose("Systém", "Změna hesla…")
        .type("trimola\n")
        .type("  abcde\n")
        .sees("příliš krátké")
        .click("OK");
    // Six characters are enough, but ESC comes before the repetition, so the stored hash must be
    // the old one.
    user.type("Text2", "abcdef\n").press("ESC");
    EXPECT_EQ(rowOf()[sylusk::heslo], stored);
}

TEST_F(Login, ANewPasswordTooLongForItsBoxIsRefusedHoweverTheBoxIsLeft) {
    const QString tooLong = "abcdefghijklmnopq"; // 17 characters, one more than a password has
    shell.logIn();
    const std::function<void()> leavings[]{[this] { user.type("\n"); }, [this] { user.type("\t"); },
                                           [this] { user.click("Pokračovat"); }};
    for (const auto& leave : leavings) {
        command("yksystem.systemuser.chpasw()").type("trimola\n");
        user.type("Text2", tooLong).sees("příliš dlouhý");
        leave();
        user.sees("Nejvyšší počet znaků je 16");
        EXPECT_FALSE(user.isVisible("Text3")) << "the empty password is not taken for the one typed";
        EXPECT_EQ(user.text("Text2").size(), 17) << "what was typed stays, to be shortened";
        user.press("ESC");
    }
    // Exactly 16 characters, the longest password that is taken.
    command("yksystem.systemuser.chpasw()").type("trimola\n").type("abcdefghijklmnop\nabcdefghijklmnop\n");
    user.sees("bylo změněno").click("OK");

    command("yksystem.systemuser.logout()");
    user.choose("Systém", "Přihlášení…");
    // An empty password must not open the account, which it would if a text too long for the box
    // had been stored as nothing.
    shell.logIn("spravce", "").sees(wrong).click("OK");
    shell.logIn("spravce", "abcdefghijklmnop");
    EXPECT_TRUE(isLoggedIn());
}

TEST_F(Login, APasswordTooLongForItsBoxIsNoAttempt) {
    // With an empty password stored, a box that handed on nothing in place of the long text would
    // let the user in.
    rowOf().update({{sylusk::heslo, hashPassword("")}});
    shell.start();
    user.type("jmeno", "spravce").type("heslo", "abcdefghijklmnopq").sees("příliš dlouhý");
    for (const QString key : {"ENTER", "TAB"})
        user.press(key).sees("Nejvyšší počet znaků je 16");
    user.click("Přihlásit").sees("Nejvyšší počet znaků je 16");
    EXPECT_FALSE(isLoggedIn()) << "the account whose password is empty stays closed to a text that is not it";
    EXPECT_EQ(rowOf()[sylusk::pocetvst], 0);
}

/// A firm whose file is cut short, or has a page of zeros where no login reads: the user is told which file
/// and what to do, and the program goes on to the next login.
TEST_F(Login, ADamagedFirmFileIsNamedAndAnotherFirmStillOpens) {
    // The zeros cover one whole page in the middle: in a file of 10 pages, 10 / 2 * 4096 gives the
    // offset 20480, the start of the sixth page.
    constexpr qsizetype page = 4096;
    const std::pair<QString, std::function<void(QByteArray&)>> damages[]{
        {"ALFA", [](QByteArray& file) { file.truncate(file.size() / 2); }},
        {"BETA",
         [](QByteArray& file) { file.replace(file.size() / page / 2 * page, page, QByteArray(page, 0)); }},
    };
    for (const auto& [folder, damage] : damages)
        createFirm({.name = folder, .folder = folder});
    // The databases are closed before their files are read and rewritten directly.
    Database::closeAll();
    for (const auto& [folder, damage] : damages) {
        QByteArray file = readBytes(folder + "\\YKSYSTEM.DBC");
        damage(file);
        writeBytes(folder + "\\YKSYSTEM.DBC", file);
    }

    shell.start().press("ESC").sees("Heslo").press("ESC");
    for (int firm = 2; firm <= 3; ++firm) {
        const QString path = damages[firm - 2].first + "\\YKSYSTEM.DBC";
        user.choose("Systém", "Přihlášení…");
        shell.logIn();
        // The list starts on firm 1, so firm 2 takes one step down and firm 3 takes two.
        for (int down = 1; down < firm; ++down)
            user.press("DOWN");
        user.press("ENTER").sees(path).sees("poškozen").sees("z archivu").click("OK");
        EXPECT_FALSE(isLoggedIn()) << path.toStdString();
        EXPECT_THAT(listFiles("MAIN", "*.UID"), IsEmpty());

        user.choose("Systém", "Přihlášení…");
        shell.logIn().press("ENTER");
        EXPECT_TRUE(isLoggedIn());
        EXPECT_EQ(session().gpathf, "DATA\\");
        // Logs out so that the next round can choose the login from the menu again.
        command("yksystem.systemuser.logout()");
    }
}

TEST_F(Login, TheFirmArchivThatARestoreLeavesOpensToTheRestorerAlone) {
    addUser("NOVAKOVA").update({{sylusk::uzjmeno, "novakova"}, {sylusk::heslo, hashPassword("vlastní")}});
    const WorkFolder work;
    // Both the archiving and the restore ask the user for the name and password again before they
    // go on.
    const auto confirm = [this] { user.type("jmeno", "novakova").type("heslo", "vlastní").click("Ověřit"); };
    shell.logIn("novakova", "vlastní");
    user.choose("Správa", "Údržba", "Archivace dat…").click("Vybrat");
    confirm();
    user.click("seldir").picksFile(work.path()).click("Archivovat");
    const QStringList archives = listFiles(work.path(), "AR*");
    ASSERT_THAT(archives, SizeIs(1));
    user.choose("Správa", "Údržba", "Obnova archivu…");
    confirm();
    user.click("seldir").picksFile(work.path() + archives[0]).click("Obnovit");
    // Declining to replace the present data does not discard what was restored: it stays as a firm
    // of its own, ARCHIV, which the last login below opens.
    user.sees("Chcete jimi nahradit").click("Zrušit").sees("jen vy").click("OK");

    command("yksystem.adduser()");
    shell.logIn();
    EXPECT_EQ(session().gfino, 1) << "the shipped password opens the first firm alone, with no choice";
    command("yksystem.adduser()");
    shell.logIn("novakova", "vlastní");
    EXPECT_THAT(user.rows("Firmy"),
                ElementsAre(ElementsAre("1", "Zkušební firma"), ElementsAre("2", "ARCHIV")));
    user.press("DOWN", "ENTER");
    EXPECT_EQ(session().gpathf, "DOCDATA\\");
    EXPECT_EQ(session().gaktjmeno, "NOVAKOVA");
}

} // namespace
} // namespace tavelorn
