// How soon a user can work, and what the program costs while they do not. Each start is a new process: this
// program runs itself with an installation as its argument.

#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/files/programs.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "shell/all_modules.h"
#include "shell/application/yksystem.h"
#include "support/figures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <ctime>
#include <iostream>

using namespace tavelorn;
using namespace std::chrono_literals;

namespace {

/// Of a clock that all processes share.
double milliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Keeps the event loop running until the timer sets `over`, so timers and events of the program
// are handled meanwhile, as they are while a user does nothing.
void serveFor(std::chrono::milliseconds time) {
    bool over = false;
    Timer end(time, [&] { over = true; });
    end.start();
    waitUntil([&] { return over; });
}

double idlePercent() {
    constexpr auto time = 5s;
    // Half a second for work left over from the start to finish, so that it is not counted as idle
    // load.
    serveFor(500ms);
    const std::clock_t before = std::clock();
    serveFor(time);
    // std::clock() counts the processor time of the whole process, not the time that passes: 0.025
    // s used within the 5 s gives 0.5 percent.
    return 100.0 * double(std::clock() - before) / CLOCKS_PER_SEC / double(time.count());
}

/// Prints the moment at which the main window was ready, the resident memory, and on request the idle load.
void startAndLogIn(const QString& installation, bool staysIdle) {
    setStartFolder(installation);
    const Desktop desktop;
    registerAllModules(registry());
    session().reset();
    yksystem application({});
    Cursor administrator = openTable(sylusk::table, "uzjmeno");
    // The order matters: adduser() takes the record on which seek() has just placed the cursor.
    if (!application.Init() || !administrator.seek("SPRAVCE") || !application.adduser(administrator.record()))
        throw Error("The login failed.");
    processPending();

    // measure() splits this output at single spaces and reads the figures by position, so nothing
    // else may be printed to standard output here. The operands of << are evaluated from left to
    // right, so the moment is taken before idlePercent() spends its five and a half seconds.
    std::cout << std::fixed << milliseconds() << ' ' << bench::residentMegabytes() << ' '
              << (staysIdle ? idlePercent() : 0.0);
    application.systemuser->logout();
}

struct Start {
    double milliseconds, megabytes, idlePercent;
};

Start measure(const QString& program, const QStringList& arguments) {
    // Taken before the process exists, so the difference covers its creation and loading too:
    // began at 5000 and ready at 5240 makes 240 ms.
    const double began = milliseconds();
    const ProgramResult result = runProgram(program, arguments);
    if (result.exitCode != 0)
        throw Error(QString::fromUtf8(result.errors));
    const QList<QByteArray> figures = result.output.split(' ');
    return {figures[0].toDouble() - began, figures[1].toDouble(), figures[2].toDouble()};
}

void reportAll(const QString& program) {
    const QTemporaryDir installation;
    setStartFolder(installation.path());
    registerAllModules(registry());
    install(DATA_FOLDER, registry().classNames());
    createFirm({.name = "Měření", .folder = "DATA"});
    // The processes started below open the same installation, so this one closes its databases
    // first.
    Database::closeAll();

    // The first start in the new installation is kept apart from the nine later ones. Its idle
    // measurement does not lengthen its start time, which is taken earlier.
    const Start first = measure(program, {installation.path(), "idle"});
    std::vector<double> later;
    for (int round = 0; round < 9; ++round)
        later.push_back(measure(program, {installation.path()}).milliseconds);
    std::ranges::sort(later);

    // Of nine sorted times, index 4 is the median, so a single slow start does not move the
    // figure.
    bench::report("start.to_main_window_ms", later[later.size() / 2], 300);
    bench::report("start.first_login_ms", first.milliseconds, 1000);
    bench::report("start.resident_mb", first.megabytes, 100);
    bench::report("start.idle_processor_percent", first.idlePercent, 0.5);
}

} // namespace

int main(int count, char** arguments) try {
    // Only the presence of a second argument asks for the idle load; its text is not read.
    if (count > 1)
        startAndLogIn(arguments[1], count > 2);
    else
        reportAll(QFileInfo(arguments[0]).absoluteFilePath());
    // A started process reports no figure and so returns 0, which measure() requires. The
    // measuring process returns 1 for a missed limit, and 2 stands for an exception in either.
    return bench::exitStatus();
} catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 2;
}
