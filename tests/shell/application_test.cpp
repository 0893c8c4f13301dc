#include "shell_test.h"

#include "core/access/secrets.h"
#include "core/exchange_client.h"
#include "handles/skjelo.h"
#include "maintenance/firms/new_firm.h"
#include "platform/files/paths.h"
#include "platform/forms/menu.h"
#include "platform/formula/registry.h"
#include "platform/sockets/sockets.h"
#include "shell/start/version.h"
#include "support/bookkeeper.h"
#include "support/sealed_secret.h"

#include <QCoreApplication>

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Application = ShellTest;

// One missing system table is enough to stop the start. Two messages come in turn, the missing
// table and then the bad installation, and both must be confirmed before the run is seen to have
// ended.
TEST_F(Application, RefusesADamagedInstallation) {
    Database::at("MAIN\\").drop("SYERHL00");
    shell.start().sees("systémové tabulky").click("OK").sees("není správně nainstalován").click("OK");
    EXPECT_FALSE(shell.isRunning());
}

TEST_F(Application, ReadsItsSettingsAndKeepsTheDefaultOfAMissingOne) {
    writeText("tavelorn.ini", "<maxzamek>4</maxzamek>");
    // The key is written in small letters with spaces, the routine is registered in capitals, and
    // they still meet. The count of exactly 1 below shows that the later lines, a second COMMAND
    // and a bare POZDRAV, do not call the routine again.
    writeText("tavelorn.cfg", "command = pozdrav()\r\nCOMMAND=NENI\r\nPOZDRAV\r\n");
    // The counter is shared with the lambda, which holds its own reference, so it stays valid for
    // as long as the registry keeps the routine.
    auto calls = std::make_shared<int>(0);
    registry().routine("POZDRAV", [calls] { ++*calls; });
    Database::at("MAIN\\").drop("SYFSET00");

    shell.logIn();
    EXPECT_EQ(session().yk_max_zamek, 4s);
    // No setting for this was written, so the default of 60 seconds stands, while maxzamek 4 has
    // become 4 seconds.
    EXPECT_EQ(Database::patience(), 60s);
    EXPECT_EQ(*calls, 1);
    // The table dropped above is there again after the login.
    EXPECT_TRUE(tableExists("MAIN\\SYFSET00"));
}

TEST_F(Application, AnOlderCopyOfTheProgramDoesNotRun) {
    // A version becomes three parts of four digits: the fourth part, 3, is cut off, and in 7.1 the
    // absent third part becomes 0000. The equal width lets versions be compared as text, where
    // 0010 sorts after 0009.
    EXPECT_EQ(normalizedVersion("5.2.18.3"), "0005.0002.0018");
    EXPECT_EQ(normalizedVersion("7.1"), "0007.0001.0000");

    const QString running = QCoreApplication::applicationFilePath();
    QByteArray program = readBytes(running);
    // The bare file name puts the copy into the folder of the run, next to the tables, and leaves
    // the running program itself untouched.
    writeBytes(fileNameOf(running), program);
    EXPECT_EQ(FileVersion(fileNameOf(running)), programVersion());

    // The closing zero byte belongs to the mark, so a longer version that merely begins with the
    // same digits does not match. It is appended separately in the replacement too, because a
    // QByteArray made from a literal ends at the first zero byte.
    const QByteArray mark = "=" + programVersion().toLatin1() + '\0';
    writeBytes(fileNameOf(running), program.replace(mark, QByteArray("=999.0") + '\0'));
    shell.start().sees("Zaktualizujte si spouštěný soubor").click("OK");
    EXPECT_FALSE(shell.isRunning());
}

// The year is padded to four digits, so 987 gives 0987.
TEST_F(Application, GivesADateAsTheLiteralThatAFormulaTakes) {
    EXPECT_EQ(Formula("CDATUM(d)").with("d", Date(2024, 3, 5)).evaluate(), "^2024-03-05");
    EXPECT_EQ(Formula("CDATUM(d)").with("d", Date(987, 12, 31)).evaluate(), "^0987-12-31");
}

TEST_F(Application, AStartFirmLeadsToTheCompanysCurrentYear) {
    createFirm({.name = "Loni", .folder = "LONI", .firstDay = {2025, 1, 1}});
    // Both firms get the same ico, which makes them two years of one company, and each takes its
    // own first day as minucdat. Started with firm 2, the year 2025, the login lands in firm 1.
    Cursor firms = openTable(symain::table);
    for (const Record& firm : firms.all())
        firms.update({{symain::ico, 12345678}, {symain::minucdat, firm[symain::startdat]}});

    shell.start({"2"});
    shell.logIn();
    EXPECT_EQ(session().gfino, 1);
}

TEST_F(Application, AStartFirmWhoseYearHasNotBegunWorksOnItsFirstDay) {
    const int next = createFirm({.name = "Příští", .folder = "PRISTI", .firstDay = {2027, 1, 1}});
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(next));
    firms.update({{symain::ico, 87654321}});

    shell.start({QString::number(next)});
    // The message has to be confirmed before the session can be checked: the working date moves
    // forward from today to the first day of the firm's period.
    shell.logIn().sees("Pracovní datum je proto 01.01.2027").click("OK");
    EXPECT_EQ(session().gfino, next);
    EXPECT_EQ(session().gdatum, Date(2027, 1, 1)) << "today, 16 March 2026, lies before its period";
}

TEST_F(Application, LogsAnIdleUserOutAlsoFromAModalWindow) {
    // The third argument is the idle limit in minutes.
    shell.start({"1", "", "15"});
    shell.logIn();
    openWindow().waits(14min);
    // Of the 15 minutes 14 have passed, so 60 seconds are left.
    EXPECT_EQ(Formula("yksystem.stoptool.konec").evaluate(), 60);
    // Typing starts the count again. By the end of this wait 28 minutes have gone by since the
    // login, but only 14 since the last input, so the user is still in.
    command("showWindow('sydach00')").type("datum", "1.2.").waits(14min);
    EXPECT_TRUE(isLoggedIn());

    // This minute completes the 15. The logout also closes the modal window with its half-entered
    // date.
    user.waits(1min);
    EXPECT_FALSE(isLoggedIn());
    EXPECT_THAT(user.windows(), IsEmpty());

    // Another workstation may use the row now, and this one goes on.
    rowOf().update({{sylusk::userident, "_JINDE"}});
    // Twenty minutes without a session exceed the limit and must not end the program. The second
    // login is then logged out after its own 15 minutes, so the count works for later sessions
    // too.
    user.waits(20min).choose("Systém", "Přihlášení…");
    shell.logIn().waits(15min);
    EXPECT_FALSE(isLoggedIn());
    EXPECT_TRUE(shell.isRunning());
}

TEST_F(Application, TheMarkOfAClosingFirmEndsOnlyThoseWhoAreNotLoggedIn) {
    shell.logIn();
    openTable(symain::table).update({{symain::ajmeno, "ZAVRIFIRMU"}});
    user.waits(2s);
    EXPECT_TRUE(isLoggedIn());

    // adduser brings back the password prompt. With nobody logged in, the mark that was ignored
    // for two seconds above now closes the program within one.
    command("yksystem.adduser()").sees("Heslo").waits(1s);
    EXPECT_THAT(user.notices(), Contains("Došlo k závažné chybě, systém bude uzavřen."));
    EXPECT_FALSE(shell.isRunning());
    EXPECT_EQ(rowOf()[sylusk::status], "P");
}

TEST_F(Application, TheClockTellsOnceThatTheUsersAreOutOfReach) {
    shell.logIn();
    Database& main = Database::at("MAIN\\");
    main.copyTable("SYLUSK00", main, "SYLUSK99");
    // The first tick without the table throws, and the next three seconds must stay silent. The
    // last wait lets a tick find the table restored; without it the second round would drop the
    // table again before the clock had noticed its return, and nothing would be thrown.
    const auto toldOnce = [&] {
        main.drop("SYLUSK00");
        EXPECT_THAT([&] { user.waits(1s); }, ThrowsMessage<UserFailure>(HasSubstr("SYLUSK00")));
        EXPECT_NO_THROW(user.waits(3s)) << "told again";
        main.copyTable("SYLUSK99", main, "SYLUSK00");
        user.waits(1s);
    };
    toldOnce();
    toldOnce(); // once more after the users were back
    EXPECT_TRUE(isLoggedIn());
}

TEST_F(Application, OffersToArchiveAtTheEnd) {
    openTable(symain::table).update({{symain::archivuj, "A"}});
    shell.logIn();
    // Declining the archive does not hold up the end of the program.
    command("Konec").sees("archivovat").click("Zrušit");
    EXPECT_FALSE(shell.isRunning());
}

TEST_F(Application, RemembersTheLastTenDocuments) {
    shell.logIn();
    Menu& popup = defineMenu("G_SYHIST");
    const auto number = [](int serial) { return "FV01" + zeroPadded(serial, 8); };
    // After 1 to 11 the list holds 11 down to 2, and 1 has fallen out. The repeated 5 moves to the
    // front, giving 5, 11, 10, 9, 8, 7, 6, 4, 3, 2. Were it added a second time, the tenth entry
    // would be 3.
    for (const int serial : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5})
        yksystem::running()->pridejdohistorie(DocumentNumber(number(serial)));

    EXPECT_THAT(popup.entries(), SizeIs(10));
    EXPECT_EQ(popup.entry(1)->prompt, number(5));
    EXPECT_EQ(popup.entry(2)->prompt, number(11));
    EXPECT_EQ(popup.entry(10)->prompt, number(2));
}

TEST_F(Application, TheLastDocumentsComeBackFromTheMenuMostRecentFirstAndOnlyOnce) {
    shell.logIn();
    Bookkeeper books(session().firm());
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.write("FV", {{"A1", 2, 100}});
    user.choose("Prodej", "Faktury vydané").pickRow("doklady", 0).click("Detail").closeWindow();
    user.pickRow("doklady", 1).click("Detail").closeWindow();
    EXPECT_EQ(user.menu("Systém", "Poslední doklady"), (QStringList{second.text(), first.text()}));

    // Opening a document from the menu counts as a visit as well, so the first one changes places
    // with the second and is not listed twice.
    user.choose("Systém", "Poslední doklady", first.text());
    EXPECT_TRUE(user.title().contains(first.text())) << user.title().toStdString();
    user.closeWindow();
    EXPECT_EQ(user.menu("Systém", "Poslední doklady"), (QStringList{first.text(), second.text()}));

    user.choose("Okno", "Zavřít všechna okna");
    command("yksystem.adduser()");
    shell.logIn();
    EXPECT_EQ(user.menu("Systém", "Poslední doklady"), QStringList{"(Zatím žádný)"}) << "a login starts anew";
}

TEST_F(Application, TheAboutBoxTellsTheVersionAndTheFolderItRunsInAndClosesByItsButton) {
    shell.logIn();
    user.choose("Nápověda", "O aplikaci");
    EXPECT_EQ(user.title(), "Informace o aplikaci");
    EXPECT_EQ(user.text("verze"), "Verze : " + programVersion());
    EXPECT_EQ(user.text("cesta"), startFolder())
        << "the folder of the installation the program was started in";
    user.click("Skončit");
    // Filtering by the title keeps the check independent of other windows that may be open.
    EXPECT_EQ(user.windows().filter("Informace o aplikaci"), QStringList());
}

TEST_F(Application, AnnouncesNewTasksAndDueOnes) {
    Database& firm = Database::at("DATA\\");
    if (!firm.has("SYUKOL01")) {
        const auto field = FieldDefinition::parse;
        firm.create({"SYUKOL01",
                     {field("ZODPOVED", "C 15"), field("ZADAVAL", "C 15"), field("POPIS", "M"),
                      field("ZADANO", "T"), field("TERMIN", "T"), field("ZOBRAZIT", "T"),
                      field("VYRIZENO", "T"), field("INFOPRED", "I 4")}});
    }
    Cursor tasks = firm.open("SYUKOL01");
    const DateTime morning{Date{2026, 3, 16}, 8};
    // The task was given at 8:00 today, after the stamp of 15 March 12:00:00 that is put into the
    // user's row below, and so counts as new. TERMIN stays empty; the reminder comes with ZOBRAZIT
    // alone filled in.
    tasks.insert(tasks.newRecord()
                     .setValue("ZODPOVED", "_SPRAVCE")
                     .setValue("POPIS", "Zavolat\r\n dodavateli")
                     .setValue("ZADANO", morning)
                     .setValue("ZOBRAZIT", morning));
    rowOf().update({{sylusk::terminal, "20260315120000"}});
    grant("_SPRAVCE", "AGENT", true, {"SY", "UKOL"});

    shell.logIn().waits(30s).sees("Máte nový úkol:").sees("Popis: Zavolat dodavateli...").click("OK");
    user.sees("Blíží se termín úkolu:").press("ENTER").waits(1min);
    command("Konec");
    // The stamp reads year, month, day, hour, minute, second: 16 March 2026, 09:30:00.
    EXPECT_EQ(rowOf()[sylusk::terminal], "20260316093000");
}

// By hand: two tasks given at 8:00 and 8:05 since the last logout, a third to somebody else, in a table
// without due reminders. The first check tells of the first task alone, and no later check of the second.
TEST_F(Application, AnnouncesOneNewTaskACheckAndNoReminderWithoutItsFields) {
    Database& firm = Database::at("DATA\\");
    if (!firm.has("SYUKOL01")) {
        const auto field = FieldDefinition::parse;
        firm.create({"SYUKOL01",
                     {field("ZODPOVED", "C 15"), field("ZADAVAL", "C 15"), field("POPIS", "M"),
                      field("ZADANO", "T"), field("TERMIN", "T"), field("VYRIZENO", "T")}});
    }
    Cursor tasks = firm.open("SYUKOL01");
    const auto give = [&](const QString& to, const QString& text, int minute) {
        tasks.insert(tasks.newRecord()
                         .setValue("ZODPOVED", to)
                         .setValue("ZADAVAL", "NOVÁK")
                         .setValue("POPIS", text)
                         .setValue("ZADANO", DateTime{Date{2026, 3, 16}, 8, minute}));
    };
    // The foreign task goes in first, so a check that ignored ZODPOVED would come upon it before
    // the user's own.
    give("JINÝ", "Cizí úkol", 0);
    give("_SPRAVCE", "Objednat materiál\r\nna stavbu v Brně a v Olomouci", 0);
    give("_SPRAVCE", "Druhý úkol", 5);
    rowOf().update({{sylusk::terminal, "20260315120000"}});
    grant("_SPRAVCE", "AGENT", true, {"SY", "UKOL"});

    shell.logIn().waits(30s).sees("Máte nový úkol:").sees("Zadal: NOVÁK");
    // The line break is removed without a space in its place, hence "materiálna". The text is then
    // cut to 30 characters, which ends at the B of Brně, and the dots follow. They follow a short
    // text too, as in the test above.
    user.sees("Popis: Objednat materiálna stavbu v B...").click("OK");
    user.waits(1min).waits(1min); // neither the second task nor a reminder
    EXPECT_FALSE(user.isAsked("Druhý úkol"));
}

TEST_F(Application, AnExchangeClientWhoseServerIsAwayIsToldAndStaysAClient) {
    Listener taken;
    // Port 0 lets the system choose a free port, whose number is kept for the ini file before the
    // listener closes.
    ASSERT_TRUE(taken.listen(0, true));
    const quint16 port = taken.port();
    taken.close(); // nobody listens there now
    writeText("tcp_comm.ini", "<TCPSrv>127.0.0.1</TCPSrv><TCPPort>" + QString::number(port) + "</TCPPort>");
    shell.logIn();
    EXPECT_TRUE(isLoggedIn());
    EXPECT_THAT(user.notices(), Contains("Unable to Connect State  0"));
    EXPECT_FALSE(Formula("VRAT_TCP_STATUS()").holds());
    EXPECT_TRUE(isExchangeClient()) << "so its saves are refused rather than written here";
    EXPECT_FALSE(Formula("tcp_comm_obj.posli('SEND', 0, 'x')").holds());

    user.choose("Číselníky", "Skladové", "Skladové lokace")
        .click("Nový")
        .type("lokace", "02")
        .click("Uložit");
    user.sees("nepotvrdil").click("OK");
    EXPECT_EQ(user.title(), "Definice skladové lokace") << "the editor stays open";
    EXPECT_FALSE(openTable(skjelo::table, "lokace").seek("02")) << "and nothing is written here";
}

TEST_F(Application, TheServingInstallationStartedWithAFirmIsAnOrdinaryOne) {
    writeText("tcp_comm.ini", "<TCPSrv>COMM_SERVER</TCPSrv><Firma>1</Firma><Uzivatel>spravce</Uzivatel>");
    // The ini file alone does not make the run a server: here the argument is a firm, and an
    // ordinary login follows.
    shell.start({"1"});
    shell.logIn();
    EXPECT_TRUE(isLoggedIn());
    EXPECT_FALSE(isExchangeClient());
    EXPECT_EQ(session().gfino, 1);
}

TEST_F(Application, TheExchangeServerNeedsItsUsersPassword) {
    // With its port taken the server cannot listen, writes so and ends the program rather than trying again.
    Listener taken;
    ASSERT_TRUE(taken.listen(0));
    // Each call writes the whole ini file anew with the password in its scrambled form, so the
    // second start does not depend on what the first left there.
    const auto configure = [&taken](const QString& password) {
        writeText("tcp_comm.ini", "<TCPSrv>COMM_SERVER</TCPSrv><TCPPort>" + QString::number(taken.port()) +
                                      "</TCPPort><Firma>1</Firma><Uzivatel>spravce</Uzivatel><Heslo>" +
                                      Koduj(password) + "</Heslo>");
    };

    configure("OMYL");
    shell.start({"COMM_SERVER"}).sees("není správné").click("OK");
    // No error file means that the wrong password stopped the server before it tried the port,
    // which is taken and would have caused one.
    EXPECT_FALSE(fileExists("SRV_ERR.TXT"));

    configure("TRIMOLA");
    shell.start({"COMM_SERVER"});
    EXPECT_THAT(readText("SRV_ERR.TXT").toStdString(), HasSubstr("nelze otevřít"));
    EXPECT_FALSE(shell.isRunning());
    // The password that the administrator wrote scrambled the server has sealed in its place.
    expectGivesNothingAway(readSetting("tcp_comm.ini", "Heslo"), "TRIMOLA");
    // The sealed value still reads back as the same password, even though the reader is told that
    // an earlier setting may be scrambled.
    EXPECT_EQ(settingSecret("tcp_comm.ini", "Heslo", EarlierSetting::Scrambled), "TRIMOLA");
}

} // namespace
} // namespace tavelorn
