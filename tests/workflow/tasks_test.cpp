/*
 * Drives the task list, the task editor, the reminders and the commands on documents and partners
 * through the shell as a user would, then checks both the windows and the stored rows. The fixture
 * fixes the clock and adds NOVAK first; a test then grants the rights that must be there at login,
 * calls logIn, and only then adds tasks, because the helpers that add them need the session's
 * firm. Rights changed later go through shell.set. Expected dates depend on the fixed clock, whose
 * day is 16.03.2026.
 */
#include "task_users.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "handles/obkont.h"
#include "handles/skdesc.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "handles/syukpo.h"
#include "handles/ucproj.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "workflow/tasks/editor/task_rows.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// The moment every test starts from. Adding a number to it adds seconds, so morning + 3600 is
// 10:30. The due dates in the tests are chosen around this day.
const DateTime morning{Date{2026, 3, 16}, 9, 30, 0};

/// The whole program with the firm's partners ALFA and BETA, and a second user, NOVAK, to give tasks to.
class Tasks : public Test {
protected:
    // The body runs after the shell member is built and before anybody logs in, so NOVAK is
    // already among the users when the session starts.
    Tasks() {
        Clock::set(morning);
        addTaskUsers({"NOVAK"});
    }
    // The clock is static and outlives the fixture, and the reminder test moves it on by an hour,
    // so it is put back here.
    ~Tasks() override { Clock::set(morning); }

    /// Gives a right in the firm before anybody is logged in.
    static void grant(const QString& right, const Value& value) { grantTaskRight(right, value); }

    // Completes the setup that needs a session: BETA can be added only once there is a firm to add
    // it to. Returns the user so that a test can go straight on with its clicks.
    User& logIn() {
        User& user = shell.logIn();
        Bookkeeper books(session().firm());
        books.addPartner("BETA");
        return user;
    }

    /// A task saved as the editor saves it.
    static int addTask(const QStringList& users, const QString& partner, Date due, bool done = false,
                       const QString& text = "Úkol") {
        // Writes through saveTask, the same path as the editor, so rows, group and text pieces
        // come out as in real use. Returns the number of the first user's row; the further users'
        // rows follow it. The session must be logged in.
        const Unit unit(session().firm(),
                        Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"});
        Record task = unit.open(syukol::table).newRecord();
        task.set(syukol::prno, "01").set(syukol::prkod, partner);
        // A done task needs both the user and the time; the first of the users is taken as the one
        // who did it.
        if (done)
            task.set(syukol::vyridil, users.front()).set(syukol::vyrizeno, morning);
        TaskSave save{.task = task, .text = text, .isNew = true};
        const QString group = newGroupId(unit);
        for (const QString& user : users)
            save.responsible.push_back({.zodpoved = user, .termin = DateTime(due), .idskup = group});
        const int saved = saveTask(unit, save);
        // The editor that saved it has closed.
        Cursor rows = unit.open(syukol::table, "nrrec");
        // saveTask leaves the session's mark on the first row only. Left there, the row would
        // still count as being edited, so clearing this one row is enough for the whole group.
        rows.seek(saved);
        rows.update({{syukol::ajmeno, QString()}});
        return saved;
    }

    /// ALFA's open task of _SPRAVCE due 17.03, BETA's of NOVAK due 18.03, and ALFA's done one of NOVAK
    /// due 19.03.
    static void addThreeTasks() {
        // The three differ in user, partner and state so that each filter leaves a different set
        // of dates: by user 19.03 and 18.03, by partner ALFA 19.03 and 17.03, by open state 18.03
        // and 17.03.
        addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 17});
        addTask({"NOVAK"}, "BETA", {2026, 3, 18});
        addTask({"NOVAK"}, "ALFA", {2026, 3, 19}, true);
    }

    /// The days and months of the due dates that the list shows, in its order.
    QStringList due() {
        // The first five characters of a date such as 17.03.2026 are its day and month, which is
        // enough to tell the tasks of a test apart.
        QStringList days;
        for (const QString& cell : user.column("polozky", "Termín"))
            days << cell.left(5);
        return days;
    }

    // Opens a new cursor for each call, so a test that calls it before and after a save compares
    // two separate reads. The number must exist, as the result of the seek is not checked.
    static Record task(int nrrec) {
        Cursor rows = tasks();
        rows.seek(nrrec);
        return rows.record();
    }

    static QString textOf(int nrrec) {
        const Unit unit(session().firm(),
                        Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"});
        return taskText(unit, task(nrrec));
    }

    // The order is by record number, so seek takes a task's number and top gives the task stored
    // first. Opening by path, it does not go through the session's firm.
    static Cursor tasks() { return Database::at("DATA\\").open("SYUKOL01", "nrrec"); }

    // The shell comes first because user is a reference into it.
    TestShell shell;
    User& user = shell.user;
};

// Follows one reminder through its life: the notice of a new task, silence until its time, the
// reminder, its repeat, and its end.
TEST_F(Tasks, APartnersTaskRemindsItsUserWhenItFallsDue) {
    grant("AGENT", true);
    logIn().choose("Systém", "Úkoly").click("Nový");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    user.type("prkod", "ALFA")
        .type("popis", "Zavolat kvůli dodávce")
        .type("upozornit", "01:00")
        .click("Uložit");

    Cursor rows = tasks();
    ASSERT_TRUE(rows.top());
    EXPECT_EQ(rows[syukol::zodpoved], "_SPRAVCE");
    EXPECT_EQ(rows[syukol::prkod], "ALFA");
    // 01:00 is stored as 60 minutes, and the reminder's time is 3600 seconds after the fixed
    // clock, 10:30:00.
    EXPECT_EQ(rows[syukol::infopred], 60);
    EXPECT_EQ(rows[syukol::zobrazit], morning + 3600);
    EXPECT_TRUE(rows[syukol::ajmeno].isEmpty()) << "the editor gives its mark back";

    // The shell's clock timer looks twice a minute, and the clock moves on as the timer ticks.
    Clock::set(morning + 30);
    user.waits(30s).sees("Máte nový úkol:").sees("Popis: Zavolat kvůli dodávce").click("OK");
    // One second before the reminder's time nothing is expected; at 3601, one second after it, the
    // reminder must appear.
    Clock::set(morning + 3599);
    user.waits(30s);
    Clock::set(morning + 3601);
    user.waits(30s).sees("Blíží se termín úkolu:").sees("Zopakovat informaci?").click("OK");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_FALSE(user.isVisible("uloz")) << "the reminder shows the task only";
    user.click("Skončit");
    // OK opened the task but left the reminder standing, so it comes again at the next look.
    // Cancelling empties zobrazit, and the wait at the end runs with no time left to remind at.
    user.waits(30s).sees("Blíží se termín úkolu:").click("Zrušit");
    EXPECT_TRUE(tasks().top() && tasks()[syukol::zobrazit].isEmpty());
    user.waits(30s);
}

TEST_F(Tasks, ThePartnerCardMakesATaskOfItsPartnerAndListsItsTasks) {
    logIn()
        .choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
        .pick("polozky", "BETA")
        .click("Partner");
    user.click("Nový úkol");
    EXPECT_EQ(user.text("prkod"), "BETA");
    EXPECT_EQ(user.text("doklad"), "");
    user.type("popis", "Poslat ceník").click("Uložit");
    ASSERT_TRUE(tasks().top());
    EXPECT_EQ(tasks()[syukol::prkod], "BETA");
    // A task of another partner, added so that the list opened from BETA's card could show a
    // second row if the partner filter did not hold.
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20});

    user.click("Přehled úkolů");
    EXPECT_TRUE(user.isChecked("iprkod"));
    EXPECT_EQ(user.column("polozky", "Úkol"), QStringList({"Poslat ceník"}));
}

TEST_F(Tasks, ThePartnersContactsAndTheDefinedDescriptionsFillTheTask) {
    logIn();
    session()
        .firm()
        .open("OBKONT01")
        .insert({{obkont::prno, "01"},
                 {obkont::prkod, "ALFA"},
                 {obkont::kontakt, "Jana Malá"},
                 {obkont::funkce, "nákup"},
                 {obkont::telefon, "601 111 222"}});
    session().firm().open("SKDESC01").insert({{skdesc::descr, "UPOM"}, {skdesc::popis, "Upomenout platbu"}});

    user.choose("Systém", "Úkoly").click("Nový").type("prkod", "ALFA").click("kontakty");
    // The line is put together from the contact's fields, and the labels of the mobile number and
    // the e-mail stay even where the contact has none.
    EXPECT_EQ(user.column("seznam", "").value(0),
              QString("Jana Malá - nákup - tel.: 601 111 222, mob.: , email:"));
    // The same contact is picked twice on purpose: each pick appends the name and a bar, so picks
    // add up and a repeated one is kept.
    user.click("Vybrat").click("kontakty").click("Vybrat");
    EXPECT_EQ(user.text("kosoba"), "Jana Malá|Jana Malá|");
    user.click("popisy").pick("seznam", "UPOM").click("Vybrat");
    EXPECT_EQ(user.text("popis"), "Upomenout platbu");
    user.click("Skončit");
}

TEST_F(Tasks, TheListFiltersByPartnerUserAndState) {
    logIn();
    addThreeTasks();

    user.choose("Systém", "Úkoly");
    EXPECT_TRUE(user.isChecked("ivyr")) << "a new firm shows the open tasks first";
    // The latest due date stands first. The done task of 19.03 is missing until the tick for open
    // tasks is taken off.
    EXPECT_EQ(due(), QStringList({"18.03", "17.03"}));

    user.check("ivyr", false);
    EXPECT_EQ(due(), QStringList({"19.03", "18.03", "17.03"}));
    EXPECT_FALSE(user.isEnabled("prkod"));
    // The partner box matches the beginning of the code, so ALF finds ALFA's two tasks.
    user.check("iprkod").type("prkod", "ALF").press("ENTER");
    EXPECT_EQ(due(), QStringList({"19.03", "17.03"}));
    user.check("iprkod", false);
    EXPECT_EQ(due().size(), 3) << "an unticked box adds nothing, whatever its field holds";

    user.check("izodp").pick("zodpoved", "NOVAK");
    EXPECT_EQ(due(), QStringList({"19.03", "18.03"}));
    // Ticked boxes apply together: of NOVAK's two tasks the one of 19.03 is done, which leaves
    // BETA's.
    user.check("ivyr");
    EXPECT_THAT(user.column("polozky", "Partner"), ElementsAre("BETA"));
}

// A condition of the opening filter that names none of the panel's fields always applies.
TEST_F(Tasks, AnOpeningConditionOfNoFieldOfThePanelCannotBeSwitchedOff) {
    logIn();
    addThreeTasks();
    // The filter joins two conditions. The one on zodpoved matches a field of the panel, so it
    // ticks izodp and fills in the user; the one on the first letter of PRKOD has no box and stays
    // in force behind the panel.
    user.start([] {
        runCommand(R"(GENCISLCLAS("syukol", "SYUKOL", "Úkoly", gdoakt, "TERMIN", "zpracukol", "", )"
                   R"("LEFT(PRKOD, 1) == 'A' .AND. zodpoved=gaktjmeno"))");
    });
    EXPECT_TRUE(user.isChecked("izodp"));
    EXPECT_EQ(user.text("zodpoved"), "_SPRAVCE");
    EXPECT_EQ(due(), QStringList{"17.03"});
    user.check("izodp", false).check("ivyr", false);
    EXPECT_EQ(due(), QStringList({"19.03", "17.03"})) << "BETA's task stays out";
}

// The to-date is its own midnight, so a task due later that day is left out; open tasks from a day on.
TEST_F(Tasks, TheTermRunsFromTheStartOfItsFirstDayToTheStartOfItsLast) {
    logIn();
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 15});
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 16});
    // addTask takes a date and so stores midnight. This task is moved to 14:00 afterwards, to
    // stand on the same day as another but past its start.
    const int afternoon = addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 16});
    Cursor rows = tasks();
    ASSERT_TRUE(rows.seek(afternoon));
    rows.update({{syukol::termin, DateTime(Date(2026, 3, 16), 14, 0, 0)}});
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 17});
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 18}, true);
    // Hides the fixture's due within this test, because day and month alone would not tell the two
    // tasks of 16.03 apart.
    const auto due = [this] {
        QStringList terms;
        for (const QString& cell : user.column("polozky", "Termín"))
            terms << cell.left(5) + (cell.contains("14:00") ? " 14:00" : "");
        return terms;
    };

    user.choose("Systém", "Úkoly")
        .check("ivyr", false)
        .check("iterm")
        .type("dodata", "16.03.2026")
        .press("ENTER");
    // The limit is 16.03 00:00 inclusive: the midnight task stays, the one of 14:00 is out.
    EXPECT_EQ(due(), QStringList({"16.03", "15.03"}));
    user.type("dodata", "").type("oddata", "16.03.2026").press("ENTER");
    // With the to-date emptied only the lower limit is left, so 15.03 drops out and the later
    // dates come in, the done task of 18.03 among them.
    EXPECT_EQ(due(), QStringList({"18.03", "17.03", "16.03 14:00", "16.03"}));
    user.check("ivyr");
    EXPECT_EQ(due(), QStringList({"17.03", "16.03 14:00", "16.03"}));
    user.check("iterm", false);
    EXPECT_EQ(due(), QStringList({"17.03", "16.03 14:00", "16.03", "15.03"}));
}

TEST_F(Tasks, TheSearchesOfTheListSetItsPanel) {
    logIn();
    // One task for each reason to be left out of the overdue search: 12.03 is NOVAK's, 14.03 is
    // done and 20.03 is still to come. Only 10.03 passes all three conditions.
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 10});
    addTask({"NOVAK"}, "BETA", {2026, 3, 12});
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 14}, true);
    addTask({"_SPRAVCE"}, "BETA", {2026, 3, 20});
    const auto due = [this] {
        QStringList days;
        for (const QString& cell : user.column("polozky", "Termín"))
            days << cell.left(5);
        return days;
    };

    user.choose("Systém", "Úkoly").check("ivyr", false);
    user.click("Vyhledat");
    EXPECT_EQ(user.menu(), QStringList({"Moje úkoly", "Nevyřízené po termínu", "-", "Všechny úkoly"}));
    user.choose("Moje úkoly");
    EXPECT_TRUE(user.isChecked("izodp"));
    EXPECT_EQ(user.text("zodpoved"), "_SPRAVCE");
    EXPECT_EQ(due(), QStringList({"20.03", "14.03", "10.03"}));

    user.click("Vyhledat").choose("Nevyřízené po termínu");
    EXPECT_TRUE(user.isChecked("ivyr"));
    EXPECT_EQ(user.text("dodata"), "16.03.2026");
    EXPECT_EQ(due(), QStringList({"10.03"})) << "the user's open tasks due before the working date";

    // This search takes off the ticks that the earlier ones set, so all four tasks return.
    user.click("Vyhledat").choose("Všechny úkoly");
    EXPECT_FALSE(user.isChecked("izodp"));
    EXPECT_FALSE(user.isEnabled("dodata"));
    EXPECT_EQ(due().size(), 4);

    shell.set("BLOKAKT", true, {.module = "SY", .list = "UKOL"});
    // The list is closed and opened again, so the new right is met by a list that opens with it.
    user.closeWindow().choose("Systém", "Úkoly");
    EXPECT_FALSE(user.isVisible("aktual"));
}

TEST_F(Tasks, OneRowOfAGroupOpensWithItsUsersAndItsSaveWritesOnlyThatRow) {
    logIn();
    const int first = addTask({"_SPRAVCE", "NOVAK"}, "ALFA", {2026, 3, 17}, false, "Inventura");
    // The rows of a group are saved one after another in the order of the users, so NOVAK's number
    // is the next one.
    const int second = first + 1;
    user.choose("Systém", "Úkoly").pick("polozky", "NOVAK").click("Opravit");
    EXPECT_EQ(user.column("zodpovedni", "Zodpovídá"), QStringList({"NOVAK", "_SPRAVCE"}));
    EXPECT_FALSE(task(second)[syukol::ajmeno].isEmpty()) << "the list marks the row while it is edited";

    // The lead is stored as 90 minutes, and the next opening shows it as 01:30.
    user.type("popis", "Inventura skladu").type("upozornit", "00:90").click("Uložit");
    EXPECT_EQ(textOf(second), "Inventura skladu");
    EXPECT_EQ(task(second)[syukol::infopred], 90);
    EXPECT_TRUE(task(second)[syukol::ajmeno].isEmpty());
    EXPECT_EQ(textOf(first), "Inventura") << "the other rows of the group stay as they are";

    user.pick("polozky", "NOVAK").click("Opravit");
    EXPECT_EQ(user.text("upozornit"), "01:30");
    user.click("Skončit");
}

TEST_F(Tasks, ANewTaskGivenToSeveralUsersIsDoneOnlyForTheFirst) {
    logIn().choose("Systém", "Úkoly").click("Nový").type("popis", QString(210, u'x'));
    // Row 0 already holds the logged-in user. NOVAK goes into row 2 and row 1 stays without a
    // name, so the save has to skip a gap and store two rows, not three.
    user.clickCell("zodpovedni", 2, "Zodpovídá").type("NOVAK\n");
    // The deadline is typed into the nameless row 1 and spreads to the rows below. NOVAK's row
    // therefore gets 20.03 10:00, while row 0 keeps the date it had.
    user.clickCell("zodpovedni", 1, "Termín").press("CTRL+A").type("20.03.2026 10:00\n");
    EXPECT_EQ(user.column("zodpovedni", "Termín").mid(0, 4),
              QStringList({"16.03.2026 00:00:00", "20.03.2026 10:00:00", "20.03.2026 10:00:00",
                           "20.03.2026 10:00:00"}))
        << "a deadline goes on down to the rows that have none";
    // Marks the task as done before it is first saved; only the first user's row may take that
    // over.
    user.click("Vyřídit").click("Uložit");

    Cursor rows = tasks();
    ASSERT_EQ(rows.all().count(), 2);
    rows.top();
    EXPECT_EQ(rows[syukol::vyridil], "_SPRAVCE");
    rows.next();
    EXPECT_EQ(rows[syukol::zodpoved], "NOVAK");
    EXPECT_EQ(rows[syukol::termin], (DateTime{Date{2026, 3, 20}, 10, 0, 0}));
    EXPECT_TRUE(rows[syukol::vyrizeno].isEmpty());
    EXPECT_EQ(textOf(rows[syukol::nrrec]), QString(210, u'x'));
}

TEST_F(Tasks, ADoneTaskOpensReadOnlyUnderBlokvyrizAndGivesItsMarkBack) {
    logIn();
    const int done = addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 17}, true);
    user.choose("Systém", "Úkoly").check("ivyr", false).pick("polozky", "ALFA").click("Opravit");
    EXPECT_TRUE(user.isVisible("uloz"));
    user.click("Skončit");

    // The right is set while the list stays open, and the next opening of the editor already
    // follows it. The same task was opened with its save button just before, so the difference
    // comes from the right alone.
    shell.set("BLOKVYRIZ", true, {.module = "SY", .list = "UKOL"});
    user.pick("polozky", "ALFA").click("Opravit");
    EXPECT_FALSE(user.isVisible("uloz"));
    EXPECT_FALSE(user.isVisible("vyrid"));
    EXPECT_FALSE(user.isVisible("dmodul")) << "nor the look-ups of documents";
    EXPECT_FALSE(user.isEnabled("popis"));
    user.click("Skončit");
    // Leaving a task that opened read-only must not leave the row marked as being edited.
    EXPECT_TRUE(task(done)[syukol::ajmeno].isEmpty());
}

/// Each right of the editor and the list, given as an administrator gives it, switches what the user meets.
TEST_F(Tasks, ADocumentMakesATaskOfItselfAndListsOnlyItsOwnTasks) {
    // Both rights have to be in place before the login: one for looking at a document's tasks, one
    // for making them.
    grant("DOKLLOOK", true);
    grant("DOKLINS", true);
    logIn();
    Bookkeeper books(session().firm());
    books.on(Date(2026, 3, 16));
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.write("FV", {{"A1", 1, 100}});
    Cursor other = tasks();
    // Tied to the second invoice, so a list that did not filter by document would show two rows.
    other.seek(addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20}, false, "Úkol jiného dokladu"));
    other.update({{syukol::doklad, second}});

    user.start([first] { openDocument(first); });
    ASSERT_TRUE(user.isVisible("Doknovyukol1"));
    user.click("Doknovyukol1");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    user.type("popis", "Doručit fakturu osobně").click("Uložit");
    Cursor rows = tasks();
    // The new task is found by its document because the other invoice's task was stored earlier
    // and would come first by number.
    ASSERT_TRUE(rows.locate([&](const Record& row) { return row[syukol::doklad] == first; }));

    user.switchTo(first.text().left(4)).click("Dokukoly1");
    EXPECT_EQ(user.title(), "Úkoly");
    EXPECT_EQ(user.rows("polozky").size(), 1u) << "the invoice's own task, not the other invoice's";
}

// The register of issued invoices lists the tasks of all its unit's invoices, and of nothing else, to whoever
// may look at tasks of documents.
TEST_F(Tasks, ARegisterListsTheTasksOfItsUnitsDocuments) {
    logIn();
    Bookkeeper books(session().firm());
    books.on(Date(2026, 3, 16));
    const DocumentNumber received = books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.write("FV", {{"A1", 1, 100}});
    // One task for each of three documents and, after the loop, one with no document. Of these
    // four only the two of the FV documents may be listed.
    for (const DocumentNumber& document : {first, second, received}) {
        Cursor rows = tasks();
        rows.seek(addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20}, false, "Úkol dokladu " + document.text()));
        rows.update({{syukol::doklad, document}});
    }
    addTask({"_SPRAVCE"}, "BETA", {2026, 3, 21}, false, "Úkol bez dokladu");

    shell.set("DOKLLOOK", false, {.module = "SY", .list = "UKOL"});
    user.choose("Prodej", "Faktury vydané");
    EXPECT_FALSE(user.isVisible("Dokukoly1")) << "without the right to look at tasks of documents";
    // The register is closed and opened again after the right changes, so that its button is
    // judged on a newly opened window.
    user.closeWindow();
    shell.set("DOKLLOOK", true, {.module = "SY", .list = "UKOL"});
    user.choose("Prodej", "Faktury vydané");
    ASSERT_TRUE(user.isVisible("Dokukoly1"));
    user.click("Dokukoly1");
    EXPECT_EQ(user.title(), "Úkoly");
    EXPECT_EQ(user.rows("polozky").size(), 2u) << "the two issued invoices' tasks, not the received one's";
}

TEST_F(Tasks, TheRightsOfTasksMakeTheirDifference) {
    // One row of the table: the right, the value that grants it, a look at one control that gives
    // a word, and the word expected without and with the right.
    struct Switch {
        const char* right;
        Value given;
        std::function<QString(User&)> look;
        QString without, with;
    };
    const auto enabled = [](const char* control) {
        // The control's name is captured by value, since the returned function is called long
        // after this lambda has ended.
        return [control](User& user) { return QString(user.isEnabled(control) ? "free" : "held"); };
    };
    const auto shown = [](const char* control) {
        return [control](User& user) { return QString(user.isVisible(control) ? "shown" : "hidden"); };
    };
    const std::vector<Switch> switches{
        {"BLOKEDIT", true, enabled("prkod"), "free", "held"},
        {"EDITZADA", true, enabled("zadaval"), "held", "free"},
        {"EDITDOKL", true, enabled("doklad"), "held", "free"},
        {"EDITDOKL", true, shown("dmodul"), "hidden", "shown"},
        {"EDITSALDO", true, enabled("saldo"), "held", "free"},
        {"EDITSALD", true, shown("smodul"), "hidden", "shown"},
        {"ZOBRAUTORA", true, shown("autor"), "hidden", "shown"},
    };
    logIn();
    const int stored = addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20});
    Cursor rows = tasks();
    rows.seek(stored);
    rows.update(
        {{syukol::doklad, DocumentNumber("FV0100000001")}, {syukol::saldo, DocumentNumber("FV0100000002")}});

    user.choose("Systém", "Úkoly");
    for (const Switch& row : switches) {
        // Each right is tried without and then with its grant, and is left granted afterwards.
        // Later rows, and the steps below the loop, therefore run with the earlier rights still in
        // force, BLOKEDIT among them.
        for (const bool granted : {false, true}) {
            SCOPED_TRACE(QString("%1 %2").arg(row.right).arg(granted).toStdString());
            shell.set(row.right, granted ? row.given : Value(false), {.module = "SY", .list = "UKOL"});
            user.pick("polozky", "ALFA").click("Opravit");
            EXPECT_EQ(row.look(user), granted ? row.with : row.without);
            user.click("Skončit");
        }
    }

    // A check function that gives nothing stops the save, and says nothing.
    registry().routine("ODMITNI", [](const QString&) { return QString(); });
    shell.set("KONTRAKCE", "ODMITNI", {.module = "SY", .list = "UKOL"});
    user.pick("polozky", "ALFA").click("Opravit").type("popis", "Změněno").click("Uložit");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    user.click("Skončit");
    EXPECT_EQ(textOf(stored), "Úkol");
    // With the name of the routine emptied, the same change goes through, which shows that the
    // routine alone held it back.
    shell.set("KONTRAKCE", "", {.module = "SY", .list = "UKOL"});
    user.pick("polozky", "ALFA").click("Opravit").type("popis", "Změněno").click("Uložit");
    EXPECT_EQ(textOf(stored), "Změněno");

    // Takes away the starting tick for open tasks that a new firm has; the list must be opened
    // anew to start without it.
    shell.set("NEVYRIZENO", false, {.module = "SY", .list = "UKOL"});
    user.closeWindow().choose("Systém", "Úkoly");
    EXPECT_FALSE(user.isChecked("ivyr"));
}

/// The lists that the editor offers: the projects of the task's partner under PROJPRKOD, and under DSWTYP the
/// users of that group as the responsible ones.
TEST_F(Tasks, TheRightsOfTasksNarrowTheProjectsAndTheResponsibleUsers) {
    logIn();
    Cursor projects = session().firm().open(ucproj::table.inSet("01"));
    projects.insert({{ucproj::projekt, "P-ALFA"}, {ucproj::popis, "Stavba Alfa"}, {ucproj::prkod, "ALFA"}});
    projects.insert({{ucproj::projekt, "P-BETA"}, {ucproj::popis, "Stavba Beta"}, {ucproj::prkod, "BETA"}});
    Cursor users = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(users.seek("NOVAK"));
    // The kind is a set of letters: NOVAK is now in both X and O, the administrator in X only.
    // Narrowing to O must therefore leave NOVAK alone.
    users.update({{sylusk::dsw, "XO"}});
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20});
    const auto firstColumn = [this](const QString& control) {
        QStringList offered;
        for (const QStringList& row : user.rows(control))
            offered << row.front();
        return offered;
    };

    user.choose("Systém", "Úkoly").check("izodp");
    EXPECT_EQ(firstColumn("zodpoved"), QStringList({"NOVAK", "_SPRAVCE"}));
    user.check("izodp", false);
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "granted" : "not granted");
        shell.set("PROJPRKOD", granted, {.module = "SY", .list = "UKOL"});
        shell.set("DSWTYP", QString(granted ? "O" : ""), {.module = "SY", .list = "UKOL"});
        user.pick("polozky", "ALFA").click("Opravit");
        EXPECT_EQ(firstColumn("projekt"),
                  granted ? QStringList({"P-ALFA"}) : QStringList({"P-ALFA", "P-BETA"}));
        user.clickCell("zodpovedni", 0, "Zodpovídá");
        // Clicking the cell opens a list inside it that takes the focus, so the list is reached
        // through the focused control.
        EXPECT_EQ(firstColumn(user.focus()),
                  granted ? QStringList({"NOVAK"}) : QStringList({"NOVAK", "_SPRAVCE"}));
        user.click("Skončit");
    }
    // The last pass of the loop left both rights granted, so the reopened list runs under DSWTYP
    // O.
    user.closeWindow().choose("Systém", "Úkoly").check("izodp");
    EXPECT_EQ(firstColumn("zodpoved"), QStringList({"NOVAK"})) << "the list's panel offers the same users";
}

TEST_F(Tasks, ATaskThatAnotherLoginEditsOpensReadOnlyAndKeepsItsMark) {
    logIn();
    const int stored = addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20});
    // Held in a variable until the test ends, so that JINY0001 stands for a login that is still
    // running while the row carries its mark.
    const Lock otherLogin = holdSessionSign("JINY0001");
    Cursor rows = tasks();
    rows.seek(stored);
    rows.update({{syukol::ajmeno, "JINY0001"}});

    user.choose("Systém", "Úkoly").pick("polozky", "ALFA").click("Opravit");
    user.sees("Záznam právě upravuje").click("OK");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_FALSE(user.isVisible("uloz"));
    user.click("Skončit");
    // The editor clears only a mark of its own; the other login's mark must survive both the
    // opening and the closing.
    EXPECT_EQ(task(stored)[syukol::ajmeno], "JINY0001");
}

TEST_F(Tasks, WithoutBezdoklATaskNeedsItsDocument) {
    grant("BEZDOKL", false);
    logIn().choose("Systém", "Úkoly").click("Nový").type("popis", "Bez dokladu").click("Uložit");
    user.sees("nemá související doklad").click("OK");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    user.click("Skončit");
    // The refused save must leave nothing behind: the table had no task before, so there is still
    // no first row.
    EXPECT_FALSE(tasks().top());
}

TEST_F(Tasks, ANewTaskForTheDocumentOfTheRegistersRowIsDueWhenTheInvoiceIs) {
    logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    // The due date is read from the invoice's header rather than written out, so the test follows
    // whatever date the books gave it.
    const Date due = books.header(invoice)[sypohb::spldat];

    user.choose("Prodej", "Faktury vydané").choose("Data", "Nový úkol k dokladu");
    EXPECT_EQ(user.text("doklad"), invoice.text());
    EXPECT_EQ(user.text("prkod"), "BETA") << "the partner comes from the document's header";
    EXPECT_EQ(user.column("zodpovedni", "Termín").front(), czech::dateTime(DateTime(due)));
    user.type("popis", "Upomenout").click("Uložit");

    ASSERT_TRUE(tasks().top());
    EXPECT_EQ(tasks()[syukol::doklad], invoice);
    // A task without this document, so that the single row found at the end shows the document
    // filter at work.
    addTask({"_SPRAVCE"}, "ALFA", {2026, 3, 20});

    // The document's own button lists only its tasks.
    user.click("Detail").click("Přehled úkolů");
    EXPECT_TRUE(user.isChecked("idokl"));
    EXPECT_EQ(user.text("dokl"), invoice.text());
    EXPECT_EQ(user.column("polozky", "Úkol"), QStringList({"Upomenout"}));
}

// The task list that a register opens shows all its columns within its window, and its new task starts
// with nothing, as the list's new task always does; a task of the document is the register's own command.
TEST_F(Tasks, TheTaskListOfARegisterFitsItsWindowAndStartsANewTaskEmpty) {
    // DOKLLOOK brings the button that opens the list from the register, and EDITDOKL frees the
    // editor's document fields.
    grant("DOKLLOOK", true);
    grant("EDITDOKL", true);
    logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 50}});
    books.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});

    user.choose("Prodej", "Faktury vydané").click("Dokukoly1");
    ASSERT_EQ(user.title(), "Úkoly");
    EXPECT_EQ(user.pixelsCutSideways("polozky"), 0);
    EXPECT_THAT(user.clippedHeaders("polozky"), IsEmpty());
    EXPECT_EQ(user.pixelsOffScreen(), 0);
    user.click("Nový");
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("prkod"), "");
}

TEST_F(Tasks, ARelatedDocumentIsFoundByItsModuleUnitAndVisibleNumber) {
    // Without this right a task that has no document is refused, so the save at the end succeeds
    // only if the look-up really filled the document in.
    grant("BEZDOKL", false);
    logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    // The number as a user sees it, taken from the header as a plain integer, not the full
    // document number with its module and unit.
    const QString visible = QString::number(books.header(invoice)[sypohb::cislodokl].toInt());

    user.choose("Systém", "Úkoly").click("Nový").type("popis", "Ověřit platbu");
    user.pick("dmodul", "FV");
    EXPECT_EQ(user.text("djedn"), "01") << "the user's current unit of the module";
    user.type("dcislo", "999").press("TAB");
    EXPECT_EQ(user.focus(), "dcislo") << "a number that no header has keeps the focus";
    // The wrong number is abandoned with ESC before the right one is typed. The document and its
    // partner are filled in on leaving the field.
    user.press("ESC").type("dcislo", visible).press("TAB");
    EXPECT_EQ(user.text("doklad"), invoice.text());
    EXPECT_EQ(user.text("prkod"), "BETA");
    user.click("Uložit");
    ASSERT_TRUE(tasks().top());
    EXPECT_EQ(tasks()[syukol::doklad], invoice);
}

TEST_F(Tasks, AtLoginTheListShowsTheUsersTasksDueBeforeTheWorkingDate) {
    // The list opens as part of the login itself, so both rights must be stored before it.
    grant("POSTARTU", true);
    grant("JENSTARE", true);
    logIn();
    EXPECT_EQ(user.title(), "Úkoly");
    EXPECT_TRUE(user.isChecked("izodp"));
    EXPECT_EQ(user.text("zodpoved"), "_SPRAVCE");
    EXPECT_TRUE(user.isChecked("iterm"));
    // The to-date is the working day of the fixed clock.
    EXPECT_EQ(user.text("dodata"), "16.03.2026");
}

} // namespace
} // namespace tavelorn
