// The task editor at its edges: what a new task opens with, the boxes' captions, keys and ranges, the moments
// of entry and of the reminder that a save writes, the rights that free or hold its fields, the task types
// the user may use, a task for users spread over the whole grid, a task removed meanwhile, and the reminders'
// announcement of new tasks.

#include "task_users.h"

#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "handles/skdesc.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "handles/syukpo.h"
#include "handles/syutyp.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/row_colours.h"
#include "support/test_shell.h"
#include "workflow/tasks/editor/task_rows.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;

const DateTime morning{Date{2026, 3, 16}, 9, 30, 0};
const RightPlace tasksPlace{.module = "SY", .list = "UKOL"};

/// The whole program, with two more users, NOVAK and DVORAK, to give tasks to.
class TaskEditorEdges : public Test {
protected:
    TaskEditorEdges() {
        Clock::set(morning);
        addTaskUsers({"NOVAK", "DVORAK"});
    }
    ~TaskEditorEdges() override { Clock::set(morning); }

    static void grant(const QString& right, const Value& value) { grantTaskRight(right, value); }

    static Unit unit() {
        return Unit(session().firm(),
                    Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"});
    }

    /// A task of _SPRAVCE saved as the editor saves it and closed, entered at the moment given.
    static int addTask(const QString& text, DateTime entered = morning, const QString& user = "_SPRAVCE") {
        const Unit tasks = unit();
        Record task = tasks.open(syukol::table).newRecord();
        task.set(syukol::prno, "01")
            .set(syukol::prkod, "ALFA")
            .set(syukol::zadaval, "_SPRAVCE")
            .set(syukol::zadano, entered);
        TaskSave save{.task = task, .text = text, .isNew = true};
        save.responsible.push_back(
            {.zodpoved = user, .termin = DateTime(Date(2026, 3, 20)), .idskup = newGroupId(tasks)});
        const int saved = saveTask(tasks, save);
        Cursor rows = tasks.open(syukol::table, "nrrec");
        rows.seek(saved);
        rows.update({{syukol::ajmeno, QString()}});
        return saved;
    }

    static Cursor tasks() { return Database::at("DATA\\").open("SYUKOL01", "nrrec"); }

    static Record task(int nrrec) {
        Cursor rows = tasks();
        EXPECT_TRUE(rows.seek(nrrec)) << "no task " << nrrec;
        return rows.record();
    }

    static std::vector<int> pieces(int nrrec) {
        std::vector<int> lengths;
        for (const Record& piece : unit().open(syukpo::table, "nrrec").startingWith(nrrec))
            lengths.push_back(int(piece[syukpo::popis].size()));
        return lengths;
    }

    User& openTask() { return user.pick("polozky", "ALFA").click("Opravit"); }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(TaskEditorEdges, ANewTaskOpensForTheUserTodayWithTwentyEmptyRowsBelow) {
    shell.logIn().choose("Systém", "Úkoly").click("Nový");
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    for (const char* caption :
         {"Doklad", "Související doklad", "Úkol", "Zadal", "dne", "Vyřídil", "Partner", "Priorita", "Projekt",
          "Středisko", "Typ úkolu", "Kontakt", "Upozornit (hh:mm)"})
        user.sees(caption);
    EXPECT_THAT(user.headers("zodpovedni"), IsSupersetOf({QString("Zodpovídá"), QString("Termín")}));
    const QStringList users = user.column("zodpovedni", "Zodpovídá");
    const QStringList terms = user.column("zodpovedni", "Termín");
    ASSERT_EQ(users.size(), 21);
    EXPECT_EQ(users.front(), "_SPRAVCE");
    EXPECT_EQ(terms.front(), "16.03.2026 00:00:00") << "today, at midnight";
    for (int row = 1; row < 21; ++row)
        EXPECT_TRUE(users[row].isEmpty() && terms[row].isEmpty()) << "row " << row;

    EXPECT_EQ(user.text("zadaval"), "_SPRAVCE");
    EXPECT_EQ(user.text("prno"), "01") << "the current accounting unit's number";
    EXPECT_EQ(user.text("upozornit"), "00:00");
    for (const char* box : {"zadaval", "zadano", "vyridil", "vyrizeno"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    EXPECT_FALSE(user.isVisible("autor"));
    for (const auto& [letter, caption] : {std::pair{'u', "Uložit"}, {'v', "Vyřídit"}})
        EXPECT_THAT(user.accessKeys(), Contains(Pair(QChar(letter), QString(caption))));
    user.type("upozornit", "x01y30").press("TAB");
    EXPECT_EQ(user.text("upozornit"), "01:30") << "the lead takes two digits, a colon and two digits";
    user.click("Skončit");
    EXPECT_FALSE(tasks().top()) << "nothing is stored";
}

// A task is entered at the moment its editor opened (9:30), whenever it is saved (10:00): the reminder of
// 01:00 falls due an hour after the save, at 11:00. The priority runs from 0 to 9 and takes no minus sign;
// an empty text is refused.
TEST_F(TaskEditorEdges, ANewTaskIsEnteredWhenItsEditorOpenedAndRemindsAnHourAfterItsSave) {
    shell.logIn().choose("Systém", "Úkoly").click("Nový");
    Clock::set(morning + 1800);
    user.type("priorita", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "priorita");
    user.type("priorita", "-1").press("TAB");
    EXPECT_EQ(user.text("priorita"), "1");
    user.type("priorita", "9").press("TAB").type("upozornit", "01:00");
    user.click("Uložit").sees("Chyba : XXCISL 1").click("OK");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_FALSE(tasks().top()) << "an empty text stores nothing";

    user.type("popis", "Objednat materiál").click("Uložit");
    Cursor rows = tasks();
    ASSERT_TRUE(rows.top());
    EXPECT_EQ(rows[syukol::zadaval], "_SPRAVCE");
    EXPECT_EQ(rows[syukol::zadano], morning);
    EXPECT_EQ(rows[syukol::datzada].date(), Date(2026, 3, 16));
    EXPECT_EQ(rows[syukol::prno], "01");
    EXPECT_EQ(rows[syukol::priorita], 9);
    EXPECT_EQ(rows[syukol::infopred], 60);
    EXPECT_EQ(rows[syukol::zobrazit], (DateTime{Date{2026, 3, 16}, 11, 0, 0}));
    EXPECT_TRUE(rows[syukol::ajmeno].isEmpty());
}

// Every save of an open task with a lead starts its reminder from the save; a lead of 00:00 and a done task
// have none. The largest lead typed, 99:99, is 6039 minutes.
TEST_F(TaskEditorEdges, EachSaveSetsTheReminderFromItsOwnMoment) {
    shell.logIn();
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    struct Case {
        const char* lead;
        int minutes;
        bool done;
        std::optional<DateTime> due;
    };
    const DateTime noon{Date{2026, 3, 16}, 12, 0, 0};
    for (const Case& c :
         {Case{"00:30", 30, false, noon + 1800}, Case{"00:00", 0, false, std::nullopt},
          Case{"99:99", 6039, false, noon + 6039 * 60}, Case{"02:00", 120, true, std::nullopt}}) {
        SCOPED_TRACE(c.lead);
        Clock::set(morning);
        openTask();
        Clock::set(noon);
        user.type("upozornit", c.lead);
        if (c.done)
            user.click("Vyřídit");
        user.click("Uložit");
        const Record row = task(stored);
        EXPECT_EQ(row[syukol::infopred], c.minutes);
        EXPECT_EQ(row[syukol::zobrazit], c.due.value_or(DateTime()));
        EXPECT_EQ(row[syukol::opravil], "_SPRAVCE");
        EXPECT_EQ(row[syukol::datopra].date(), Date(2026, 3, 16));
        EXPECT_EQ(row[syukol::vyrizeno].isEmpty(), !c.done);
    }
    EXPECT_EQ(task(stored)[syukol::vyridil], "_SPRAVCE");
    EXPECT_EQ(task(stored)[syukol::vyrizeno], noon);
}

// Vyřídit shows who and when at once, but only a save stores it: closed instead, the task stays open and its
// mark is given back.
TEST_F(TaskEditorEdges, VyriditFollowedBySkoncitStoresNothing) {
    shell.logIn();
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    openTask().click("Vyřídit");
    EXPECT_EQ(user.text("vyridil"), "_SPRAVCE");
    EXPECT_FALSE(user.text("vyrizeno").isEmpty());
    user.click("Skončit");
    EXPECT_TRUE(task(stored)[syukol::vyridil].isEmpty());
    EXPECT_TRUE(task(stored)[syukol::vyrizeno].isEmpty());
    EXPECT_TRUE(task(stored)[syukol::ajmeno].isEmpty());
}

// Without the right EDIT the list opens the task to be looked at only: nothing can be typed or picked, and
// there is neither Uložit, nor Vyřídit, nor a look-up of documents. BLOKEDIT holds the partner, the project,
// the cost centre and the priority of an editable task, not its text.
TEST_F(TaskEditorEdges, TheRightsHoldTheFieldsTheyName) {
    shell.logIn();
    addTask("Inventura");
    user.choose("Systém", "Úkoly");
    const auto held = [this](const char* box) { return user.isReadOnly(box) || !user.isEnabled(box); };
    const QStringList partnerFields{"prno", "prkod", "projekt", "stredisko", "priorita"};

    shell.set("BLOKEDIT", true, tasksPlace);
    openTask();
    for (const QString& box : partnerFields)
        EXPECT_TRUE(held(qPrintable(box))) << "BLOKEDIT: " << box.toStdString();
    EXPECT_FALSE(held("popis"));
    EXPECT_TRUE(user.isVisible("uloz"));
    user.click("Skončit");
    shell.set("BLOKEDIT", false, tasksPlace);

    shell.set("EDIT", false, tasksPlace);
    openTask();
    for (const QString& box : partnerFields + QStringList{"popis"})
        EXPECT_TRUE(held(qPrintable(box))) << "without EDIT: " << box.toStdString();
    for (const char* hidden : {"uloz", "vyrid", "dmodul", "smodul"})
        EXPECT_FALSE(user.isVisible(hidden)) << "without EDIT: " << hidden;
    user.click("Skončit");
}

// With EDITZADA who entered the task, a user name of up to 15 characters, and when are stored as typed, in
// the further user's row as well.
TEST_F(TaskEditorEdges, UnderEditzadaWhoEnteredTheTaskAndWhenAreStoredAsTyped) {
    grant("EDITZADA", true);
    shell.logIn().choose("Systém", "Úkoly").click("Nový");
    expectBoxesTakeTheirWidths(user, {{"zadaval", 15, "Nováková Dvořák"}});
    user.type("zadaval", "NOVAK").type("zadano", "10.03.2026 08:15:00").type("popis", "Převzato od Nováka");
    user.clickCell("zodpovedni", 1, "Zodpovídá").type("DVORAK\n");
    user.click("Uložit");
    QStringList who;
    for (const Record& row : tasks().all()) {
        who << row[syukol::zodpoved];
        EXPECT_EQ(row[syukol::zadaval], "NOVAK");
        EXPECT_EQ(row[syukol::zadano], (DateTime{Date{2026, 3, 10}, 8, 15, 0}));
    }
    EXPECT_EQ(who, QStringList({"_SPRAVCE", "DVORAK"})) << "the further user's row as typed too";
}

// The task types offered are those whose access condition is empty or holds for the user; the type picked is
// stored, and shown again as its code.
TEST_F(TaskEditorEdges, OnlyTheTaskTypesTheUserMayUseAreOffered) {
    shell.logIn();
    Cursor types = session().firm().open(syutyp::table.inSet("01"));
    types.insert({{syutyp::ukoltyp, "SCHUZKA"}, {syutyp::popis, "Schůzka"}});
    types.insert({{syutyp::ukoltyp, "TAJNE"}, {syutyp::popis, "Tajné"}, {syutyp::pristup, ".F."}});
    types.insert(
        {{syutyp::ukoltyp, "MOJE"}, {syutyp::popis, "Moje"}, {syutyp::pristup, "gaktjmeno = '_SPRAVCE'"}});
    const int stored = addTask("Porada");
    user.choose("Systém", "Úkoly");
    openTask();
    QStringList offered;
    for (const QStringList& row : user.rows("ukoltyp"))
        offered << row.value(0);
    offered.removeAll("");
    EXPECT_THAT(offered, UnorderedElementsAre("SCHUZKA", "MOJE"));
    user.pick("ukoltyp", "SCHUZKA").click("Uložit");
    EXPECT_EQ(task(stored)[syukol::ukoltyp], "SCHUZKA");
    openTask();
    EXPECT_EQ(user.text("ukoltyp"), "SCHUZKA");
    user.click("Skončit");
}

// Users in the first, the third and the last of the 21 rows make three rows of one group, each with the whole
// text of 450 characters in its own two pieces, only the first done; the grid shows the main row red and the
// other users green.
TEST_F(TaskEditorEdges, UsersInTheFirstThirdAndLastRowsMakeThreeTasksOfOneGroup) {
    shell.logIn().choose("Systém", "Úkoly").click("Nový").type("popis", QString(449, u'x') + u'y');
    user.clickCell("zodpovedni", 2, "Zodpovídá").type("NOVAK\n");
    user.clickCell("zodpovedni", 1, "Zodpovídá");
    const auto hue = [](const QString& ink) {
        const int red = ink.mid(1, 2).toInt(nullptr, 16), green = ink.mid(3, 2).toInt(nullptr, 16),
                  blue = ink.mid(5, 2).toInt(nullptr, 16);
        if (red > 150 && green < 100 && blue < 100)
            return QString("red");
        if (green > 100 && red < 100 && blue < 100)
            return QString("green");
        return ink;
    };
    EXPECT_EQ(hue(rowInks("zodpovedni", 0).at(0)), "red");
    EXPECT_EQ(hue(rowInks("zodpovedni", 2).at(0)), "green");
    EXPECT_EQ(rowInks("zodpovedni", 3).at(0), "") << "an empty row";
    user.clickCell("zodpovedni", 20, "Zodpovídá").type("DVORAK\n");
    user.click("Vyřídit").click("Uložit");

    std::vector<Record> rows;
    for (const Record& row : tasks().all())
        rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    QStringList who;
    for (const Record& row : rows) {
        who << row[syukol::zodpoved];
        EXPECT_EQ(row[syukol::idskup], rows.front()[syukol::idskup]);
        EXPECT_EQ(row[syukol::idskup].size(), 10);
        EXPECT_THAT(pieces(row[syukol::nrrec]), ElementsAre(200, 50)) << row[syukol::zodpoved].toStdString();
        EXPECT_EQ(taskText(unit(), row), QString(449, u'x') + u'y');
        EXPECT_EQ(row[syukol::vyrizeno].isEmpty(), row[syukol::zodpoved] != "_SPRAVCE");
        if (row[syukol::zodpoved] != "_SPRAVCE") {
            EXPECT_TRUE(row[syukol::termin].isEmpty()) << "a row given no deadline";
        }
    }
    EXPECT_EQ(who, QStringList({"_SPRAVCE", "NOVAK", "DVORAK"}));
}

// A task that another user removed is opened neither by its number nor from the list that still shows it.
TEST_F(TaskEditorEdges, ATaskRemovedMeanwhileOpensNoEditor) {
    shell.logIn();
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    Cursor rows = tasks();
    ASSERT_TRUE(rows.seek(stored));
    rows.remove();

    openTask();
    if (user.isAsked(""))
        user.click("OK");
    EXPECT_NE(user.title(), "Zpracování úkolu");
    EXPECT_FALSE(tasks().seek(stored)) << "no row comes back";

    Value created = true;
    user.start([&] { created = registry().create("zpracukol", {stored, true, "PzpracukolOBJ"}); });
    EXPECT_NE(user.title(), "Zpracování úkolu");
    EXPECT_TRUE(created.isEmpty() || created == Value(false)) << "no editor is made";
}

// The reminders announce a task entered after the last announced moment, once: two tasks entered between two
// checks are one announcement, and a task entered before the login none. The description is cut at 30
// characters.
TEST_F(TaskEditorEdges, TasksEnteredBetweenTwoChecksAreAnnouncedOnce) {
    grant("AGENT", true);
    shell.logIn();
    addTask("Starý úkol", morning - 3600);
    Clock::set(morning + 30);
    user.waits(30s); // a task entered before the login is not announced: no message comes

    addTask(QString(30, u'a') + "bbbbbbbbbb", morning + 40);
    addTask(QString(30, u'a') + "cccccccccc", morning + 50);
    Clock::set(morning + 60);
    user.waits(30s)
        .sees("Máte nový úkol:")
        .sees("Zadal: _SPRAVCE")
        .sees("Popis: " + QString(30, u'a') + "...");
    user.click("OK");
    Clock::set(morning + 90);
    user.waits(30s);
    addTask("Úkol Nováka", morning + 100, "NOVAK");
    Clock::set(morning + 120);
    user.waits(30s); // nothing: the last two were announced, and NOVAK's task is not this user's
}

// The second related document gives only its number: the partner stays the task's. In the first look-up a
// typed partner, upper case and of ten characters at most, narrows the numbers to that partner's documents;
// the number takes digits only.
TEST_F(TaskEditorEdges, TheSecondLookUpTakesOnlyTheNumberAndAPartnerNarrowsTheFirst) {
    shell.logIn();
    Bookkeeper books(session().firm());
    books.on(Date(2026, 3, 16));
    books.addItem("A1");
    books.addPartner("BETA");
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    const QString visible = QString::number(books.header(invoice)[sypohb::cislodokl].toInt());

    user.choose("Systém", "Úkoly").click("Nový").type("popis", "Zkontrolovat úhradu").type("prkod", "ALFA");
    user.press("TAB").pick("smodul", "FV");
    EXPECT_EQ(user.text("sjedn"), "01");
    user.type("scislo", visible).press("TAB");
    EXPECT_EQ(user.text("saldo"), invoice.text());
    EXPECT_EQ(user.text("prkod"), "ALFA") << "the second document gives no partner";

    user.pick("dmodul", "FV");
    expectBoxesTakeTheirWidths(user, {{"dpartner", 10, "alfaalfaal", "ALFAALFAAL"}});
    user.type("dpartner", "alfa").press("TAB");
    EXPECT_EQ(user.text("dpartner"), "ALFA");
    user.type("dcislo", "x" + visible).press("TAB");
    EXPECT_EQ(user.focus(), "dcislo") << "BETA's invoice is not ALFA's";
    EXPECT_EQ(user.text("dcislo"), visible) << "the letter is refused";
    EXPECT_EQ(user.text("doklad"), "");
    user.press("ESC").type("dcislo", "").press("TAB");
    user.type("dpartner", "BETA").type("dcislo", visible).press("TAB");
    EXPECT_EQ(user.text("doklad"), invoice.text());
    EXPECT_EQ(user.text("prkod"), "BETA");
    user.click("Uložit");
    ASSERT_TRUE(tasks().top());
    EXPECT_EQ(tasks()[syukol::doklad], invoice);
    EXPECT_EQ(tasks()[syukol::saldo], invoice);
}

// Under ZOBRAUTORA the author line names the last changer and date, or while nobody has changed the task,
// who entered it and when.
TEST_F(TaskEditorEdges, TheAuthorLineNamesTheLastChangerOrWhoEnteredTheTask) {
    shell.logIn();
    shell.set("ZOBRAUTORA", true, tasksPlace);
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    openTask();
    EXPECT_THAT(user.text("autor").toStdString(), AllOf(HasSubstr("_SPRAVCE"), HasSubstr("16.03.2026")));
    user.click("Skončit");
    Cursor rows = tasks();
    ASSERT_TRUE(rows.seek(stored));
    rows.update({{syukol::opravil, "DVORAK"}, {syukol::datopra, DateTime(Date(2026, 3, 12))}});
    openTask();
    EXPECT_THAT(user.text("autor").toStdString(), AllOf(HasSubstr("DVORAK"), HasSubstr("12.03.2026")));
    user.click("Skončit");
}

// The task's text is a box that takes tabs: Tab typed in it is a tab of the text, not a step to the next box.
TEST_F(TaskEditorEdges, TheTasksTextTakesTabs) {
    shell.logIn();
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    openTask();
    user.type("popis", "Bod 1\tBod 2");
    EXPECT_EQ(user.focus(), "popis");
    user.click("Uložit");
    EXPECT_EQ(taskText(unit(), task(stored)), "Bod 1\tBod 2");
}

// A task that another user removes while it is open is not written back as a new row by the save, and the
// save does not pass for done: the user is told.
TEST_F(TaskEditorEdges, ATaskRemovedWhileOpenIsNotSavedAsThoughItWereThere) {
    shell.logIn();
    const int removed = addTask("Porada");
    Cursor rows = tasks();
    user.choose("Systém", "Úkoly");
    openTask();
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    ASSERT_TRUE(rows.seek(removed));
    rows.remove();
    user.type("popis", QString(250, u'p')).click("Uložit");
    EXPECT_TRUE(user.isAsked("")) << "the save of a task that is gone passed for done";
    if (user.title() == "Zpracování úkolu")
        user.click("Skončit");
    int count = 0;
    for (const Record& row : tasks().all())
        count += row[syukol::popis].startsWith(u'p') ? 1 : 0;
    EXPECT_EQ(count, 0) << "the removed task came back";
    EXPECT_THAT(pieces(removed), IsEmpty());
}

// A document's "Nový úkol" needs the right DOKLINS; it gives the task the document, the partner of its header
// and the working date, not today, as the deadline.
TEST_F(TaskEditorEdges, ADocumentsNewTaskNeedsItsRightAndIsDueOnTheWorkingDate) {
    shell.logIn();
    Bookkeeper books(session().firm());
    books.on(Date(2026, 3, 16));
    books.addItem("A1");
    books.addPartner("BETA");
    books.write("FP", {{"A1", 10, 50}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 1, 100}}, {.partner = "BETA"});
    session().gdatum = Date(2026, 3, 20);
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "DOKLINS" : "no DOKLINS");
        shell.set("DOKLLOOK", true, tasksPlace);
        shell.set("DOKLINS", granted, tasksPlace);
        user.start([invoice] { openDocument(invoice); });
        EXPECT_EQ(user.isVisible("Doknovyukol1"), granted);
        if (granted) {
            user.click("Doknovyukol1");
            ASSERT_EQ(user.title(), "Zpracování úkolu");
            EXPECT_EQ(user.text("doklad"), invoice.text());
            EXPECT_EQ(user.text("prkod"), "BETA");
            EXPECT_EQ(user.column("zodpovedni", "Termín").front(), "20.03.2026 00:00:00");
            user.click("Skončit");
        }
        user.closeWindow();
    }
}

// A done task whose reminder moment has passed is not reminded; an open one is.
TEST_F(TaskEditorEdges, OnlyAnOpenTaskIsRemindedWhenItsMomentHasPassed) {
    grant("AGENT", true);
    shell.logIn();
    const int done = addTask("Hotový úkol", morning - 3600);
    const int open = addTask("Otevřený úkol", morning - 3600);
    Cursor rows = tasks();
    ASSERT_TRUE(rows.seek(done));
    rows.update({{syukol::infopred, 30},
                 {syukol::zobrazit, morning - 60},
                 {syukol::vyridil, "_SPRAVCE"},
                 {syukol::vyrizeno, morning - 120}});
    Clock::set(morning + 30);
    user.waits(30s);
    ASSERT_TRUE(rows.seek(open));
    rows.update({{syukol::infopred, 30}, {syukol::zobrazit, morning + 40}});
    Clock::set(morning + 60);
    user.waits(30s).sees("Blíží se termín úkolu:").sees("Popis: Otevřený úkol").click("Zrušit");
    EXPECT_TRUE(task(open)[syukol::zobrazit].isEmpty());
    EXPECT_EQ(task(done)[syukol::zobrazit], morning - 60) << "the done task's moment is left as it is";
}

// A task that another user changed after the list showed it opens as it is now, text, continuation and
// priority.
TEST_F(TaskEditorEdges, ATaskChangedMeanwhileOpensAsItIsNow) {
    shell.logIn();
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    Record changed = task(stored);
    changed.set(syukol::priorita, 7);
    TaskSave save{
        .task = changed, .text = QString(200, u'n') + "konec", .responsible = {{.zodpoved = "_SPRAVCE"}}};
    saveTask(unit(), save);
    Cursor rows = tasks();
    ASSERT_TRUE(rows.seek(stored));
    rows.update({{syukol::ajmeno, QString()}});
    openTask();
    EXPECT_EQ(user.text("popis"), QString(200, u'n') + "konec");
    EXPECT_EQ(user.text("priorita"), "7");
    user.click("Skončit");
}

// The look-up of a document offers the modules that keep documents, and its unit, partner and number wait for
// a module. The partner picker lists the partners of the task's unit and puts the chosen code into the task.
TEST_F(TaskEditorEdges, TheLookUpsWaitForAModuleAndThePartnerPickerFillsTheCode) {
    shell.logIn();
    Bookkeeper(session().firm()).addPartner("BETA");
    user.choose("Systém", "Úkoly").click("Nový");
    for (const char* box : {"djedn", "dpartner", "dcislo"})
        EXPECT_FALSE(user.isEnabled(box)) << box;
    QStringList modules;
    for (const QStringList& row : user.rows("dmodul"))
        modules << row.value(0);
    EXPECT_THAT(modules, Contains(QString("FV")));
    EXPECT_THAT(modules, Not(Contains(QString("SY")))) << "the system module keeps no documents";

    user.click("partneri");
    ASSERT_EQ(user.title(), "Obchodní partneři");
    user.pick("polozky", "BETA").press("ENTER");
    EXPECT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(user.text("prkod"), "BETA");
    user.click("Skončit");
}

// A reminder whose task another user removed while the question was open opens no editor when answered OK and
// brings no row back when answered Zrušit.
TEST_F(TaskEditorEdges, AReminderOfATaskRemovedMeanwhileOpensAndWritesNothing) {
    grant("AGENT", true);
    shell.logIn();
    for (const char* answer : {"OK", "Zrušit"}) {
        SCOPED_TRACE(answer);
        const int stored = addTask(QString("Připomenout ") + answer, morning - 3600);
        Cursor rows = tasks();
        ASSERT_TRUE(rows.seek(stored));
        rows.update({{syukol::infopred, 30}, {syukol::zobrazit, morning - 60}});
        user.waits(30s).sees("Blíží se termín úkolu:");
        ASSERT_TRUE(rows.seek(stored));
        rows.remove();
        user.click(answer);
        EXPECT_NE(user.title(), "Zpracování úkolu");
        EXPECT_FALSE(tasks().seek(stored)) << "the removed task came back";
    }
}

// Made by its name for a partner's task, "00" with the partner's unit and code, a deadline and a defined
// description: no document, the partner's unit and code, the deadline at midnight and the description's text.
TEST_F(TaskEditorEdges, MadeByItsNameItTakesThePartnerTheDeadlineAndTheDescriptionGiven) {
    shell.logIn();
    session().firm().open("SKDESC01").insert({{skdesc::descr, "UPOM"}, {skdesc::popis, "Upomenout platbu"}});
    user.start([] {
        const Value made = registry().create(
            "zpracukol", {0, false, "PzpracukolOBJ", "0001BETA", Date(2026, 3, 25), "UPOM"});
        Window::from(made)->show();
    });
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_EQ(user.text("prno"), "01");
    EXPECT_EQ(user.text("prkod"), "BETA");
    EXPECT_EQ(user.column("zodpovedni", "Termín").front(), "25.03.2026 00:00:00");
    EXPECT_EQ(user.text("popis"), "Upomenout platbu");
    user.click("Skončit");
}

// A deadline entered in a row goes down only to the following rows that have none: 25.03. entered in the
// fourth row fills it and all below; 20.03. entered then in the second fills the second and the third, the
// rows from the fourth keeping theirs, and the first row is not touched.
TEST_F(TaskEditorEdges, ADeadlineGoesDownOnlyToTheRowsThatHaveNone) {
    shell.logIn().choose("Systém", "Úkoly").click("Nový");
    user.clickCell("zodpovedni", 3, "Termín").press("CTRL+A").type("25.03.2026 08:00\n");
    user.clickCell("zodpovedni", 1, "Termín").press("CTRL+A").type("20.03.2026 10:00\n");
    const QStringList terms = user.column("zodpovedni", "Termín");
    ASSERT_EQ(terms.size(), 21);
    EXPECT_EQ(terms[0], "16.03.2026 00:00:00");
    EXPECT_EQ(terms[1], "20.03.2026 10:00:00");
    EXPECT_EQ(terms[2], "20.03.2026 10:00:00");
    EXPECT_EQ(terms[3], "25.03.2026 08:00:00");
    for (int row = 4; row < 21; ++row)
        EXPECT_EQ(terms[row], "25.03.2026 08:00:00") << "row " << row << ", given the first deadline entered";
    user.click("Skončit");
}

// However the editor of a task is closed, its mark is given back.
TEST_F(TaskEditorEdges, ClosedByItsCloseBoxTheEditorGivesItsMarkBack) {
    shell.logIn();
    const int stored = addTask("Inventura");
    user.choose("Systém", "Úkoly");
    openTask();
    EXPECT_FALSE(task(stored)[syukol::ajmeno].isEmpty());
    user.closeWindow();
    EXPECT_NE(user.title(), "Zpracování úkolu");
    EXPECT_TRUE(task(stored)[syukol::ajmeno].isEmpty());
}

} // namespace
} // namespace tavelorn
