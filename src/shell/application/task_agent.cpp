/*
 * Between start() and stop(), a check every 30 seconds looks through the task table for the
 * logged-in user's tasks. It first announces a task entered since the moment in ukoly, then offers
 * one reminder whose time has come. stop() returns that moment as text, and start() accepts it at
 * the next login, so tasks given in between still count as new.
 */
#include "shell/application/task_agent.h"

#include "core/context/session.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "shell/attempt.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

const QString alias = "ksyukoly";

constexpr Field<QString> zodpoved{"ZODPOVED"}, zadaval{"ZADAVAL"}, popis{"POPIS"};
constexpr Field<DateTime> zadano{"ZADANO"}, termin{"TERMIN"}, zobrazit{"ZOBRAZIT"}, vyrizeno{"VYRIZENO"};
constexpr Field<int> infopred{"INFOPRED"}, nrrec{"NRREC"};

// "20240315083000" becomes 15 March 2024, 8:30:00. An empty mark yields zeros for every part.
DateTime momentOf(const QString& mark) {
    const auto digits = [&](int from, int count) { return mark.mid(from, count).toInt(); };
    return DateTime(Date(digits(0, 4), digits(4, 2), digits(6, 2)), digits(8, 2), digits(10, 2),
                    digits(12, 2));
}

bool isMine(const Record& task) {
    return task[zodpoved] == session().gaktjmeno;
}

QString described(const QString& headline, const Record& task) {
    // Line breaks are dropped, at most 30 characters are kept, and the dots follow even a shorter
    // text.
    const QString text = task[popis].remove(u'\r').remove(u'\n').trimmed().left(30) + "...";
    return headline + "\rZadal: " + task[zadaval] + "\rTermín: " + czech::dateTime(task[termin]) +
           "\rPopis: " + text;
}

void remind(Cursor& tasks) {
    const auto isDue = [](const Record& task) {
        return isMine(task) && !task[zobrazit].isEmpty() && task[zobrazit] < Clock::now() &&
               task[vyrizeno].isEmpty();
    };
    // A task table that lacks either field gives no reminders.
    if (!tasks.has(infopred) || !tasks.has(zobrazit) || !tasks.locate(isDue))
        return;

    const Answer answer =
        prompter().ask({described("Blíží se termín úkolu:", tasks.record()) + "\rZopakovat informaci?",
                        "Informace",
                        MessageIcon::Information,
                        {Answer::Ok, Answer::Cancel},
                        Answer::Cancel});
    if (answer == Answer::Cancel) {
        // With the reminder time empty, isDue() no longer picks this task.
        tasks.update({{zobrazit, DateTime()}});
        return;
    }
    // The reminder time stays as it was, so unless the task is changed meanwhile, the next check
    // reminds of it again.
    attempt([&] {
        if (const auto editor = Window::from(registry().create("zpracukol", {tasks[nrrec]})))
            editor->showModal();
    });
}

} // namespace

TaskAgent::TaskAgent() : timer_(30s, [this] { check(); }) {}

void TaskAgent::start(const QString& mark) {
    const QString table = "SYUKOL" + session().gdoakt;
    if (!session().firm().has(table))
        throw NotAvailable("SYUKOL");
    workAreas::add(alias, session().firm().open(table));
    // Without a usable mark, only tasks given from now on are announced.
    ukoly = momentOf(mark).isEmpty() ? Clock::now() : momentOf(mark);
    timer_.start();
}

QString TaskAgent::stop() {
    timer_.stop();
    workAreas::close(alias);
    // Emptying ukoly also switches check() off, and a second stop() answers an empty text.
    const DateTime moment = std::exchange(ukoly, {});
    return moment.isEmpty() ? QString() : moment.date().toKey() + czech::time(moment).remove(u':');
}

void TaskAgent::check() {
    if (ukoly.isEmpty() || !workAreas::find(alias))
        return;
    // Searching moves the cursor, so it is done on a second one, leaving the shared work area
    // where it stands.
    Cursor tasks = workAreas::get(alias).openAgain();
    if (tasks.locate([this](const Record& task) { return isMine(task) && task[zadano] >= ukoly; })) {
        prompter().ask({described("Máte nový úkol:", tasks.record()), "Informace"});
        // Moving the moment on keeps the next check from announcing the same task again.
        ukoly = Clock::now();
    }
    remind(tasks);
}

} // namespace tavelorn
