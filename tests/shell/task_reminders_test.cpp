#include "shell_test.h"

#include "platform/values/clock.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

// A task of the administrator's, given yesterday and known since, whose reminder is due since 8:00 today; the
// clock stands at 9:30.
class TaskReminders : public ShellTest {
protected:
    TaskReminders() {
        Database& firm = Database::at("DATA\\");
        if (!firm.has("SYUKOL01")) {
            const auto field = FieldDefinition::parse;
            firm.create({"SYUKOL01",
                         {field("ZODPOVED", "C 15"), field("ZADAVAL", "C 15"), field("POPIS", "M"),
                          field("ZADANO", "T"), field("TERMIN", "T"), field("ZOBRAZIT", "T"),
                          field("VYRIZENO", "T"), field("INFOPRED", "I 4"), field("NRREC", "I 10")}});
        }
        Cursor tasks = firm.open("SYUKOL01");
        tasks.insert(tasks.newRecord()
                         .setValue("ZODPOVED", "_SPRAVCE")
                         .setValue("ZADAVAL", "NOVÁK")
                         .setValue("POPIS", "Zavolat dodavateli")
                         .setValue("ZADANO", DateTime{Date{2026, 3, 15}, 8})
                         .setValue("TERMIN", DateTime{Date{2026, 3, 16}, 12})
                         .setValue("ZOBRAZIT", DateTime{Date{2026, 3, 16}, 8})
                         .setValue("INFOPRED", 30)
                         .setValue("NRREC", 1));
        rowOf().update({{sylusk::terminal, "20260316090000"}});
        grant("_SPRAVCE", "AGENT", true, {"SY", "UKOL"});
    }

    static Value shownFrom() { return Database::at("DATA\\").open("SYUKOL01").record().value("ZOBRAZIT"); }
};

// Cancel clears the time to show it from, and the reminder does not come back.
TEST_F(TaskReminders, CancelledDoesNotComeBack) {
    shell.logIn().waits(30s).sees("Blíží se termín úkolu:").sees("Zopakovat informaci?").click("Zrušit");
    EXPECT_TRUE(shownFrom().isEmpty());
    user.waits(30s).waits(30s); // the driver fails on a box that shows
}

// OK opens the task's editor; left without a save, the time to show it from stays in the past, so the
// reminder comes again at the next check.
TEST_F(TaskReminders, AnsweredAndLeftWithoutASaveComesAgain) {
    shell.logIn().waits(30s).sees("Blíží se termín úkolu:").click("OK");
    ASSERT_EQ(user.title(), "Zpracování úkolu");
    user.closeWindow();
    if (user.isAsked("bez uložení"))
        user.click("OK");
    EXPECT_EQ(shownFrom(), Value(DateTime{Date{2026, 3, 16}, 8}));
    user.waits(30s).sees("Blíží se termín úkolu:").click("Zrušit");
}

// By hand: logged in at 23:59:45, the first check comes 30 seconds later, at 0:00:15 of the next day, and
// tells of a task given at 23:59:50; the next, at 0:00:45, of one given at 0:00:20. (The test's clock moves
// only when it is told to, so it is moved with the waits.)
TEST_F(TaskReminders, AreCheckedEveryHalfMinuteAcrossMidnight) {
    Database::at("DATA\\").open("SYUKOL01").update({{Field<DateTime>("ZOBRAZIT"), DateTime()}});
    Clock::set(DateTime(Date(2026, 3, 16), 23, 59, 45));
    rowOf().update({{sylusk::terminal, "20260316235940"}});
    shell.logIn();
    Cursor tasks = Database::at("DATA\\").open("SYUKOL01");
    tasks.insert(tasks.newRecord()
                     .setValue("ZODPOVED", "_SPRAVCE")
                     .setValue("ZADAVAL", "NOVÁK")
                     .setValue("POPIS", "Noční úkol")
                     .setValue("ZADANO", DateTime{Date{2026, 3, 16}, 23, 59, 50})
                     .setValue("NRREC", 2));
    Clock::set(DateTime(Date(2026, 3, 17), 0, 0, 15));
    user.waits(30s).sees("Máte nový úkol:").sees("Popis: Noční úkol").click("OK");
    tasks.insert(tasks.newRecord()
                     .setValue("ZODPOVED", "_SPRAVCE")
                     .setValue("ZADAVAL", "NOVÁK")
                     .setValue("POPIS", "Ranní úkol")
                     .setValue("ZADANO", DateTime{Date{2026, 3, 17}, 0, 0, 20})
                     .setValue("NRREC", 3));
    Clock::set(DateTime(Date(2026, 3, 17), 0, 0, 45));
    user.waits(30s).sees("Máte nový úkol:").sees("Popis: Ranní úkol").click("OK");
}

} // namespace
} // namespace tavelorn
