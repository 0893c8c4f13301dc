/*
 * Carries one run from the command line to the closing of the exchange connection. The check for a
 * newer program comes before the parameters, the settings and Init(), so a run that gives way to
 * an updater has done none of these. runMode() then picks the server, the client or the ordinary
 * main loop.
 */
#include "shell/start/start_program.h"

#include "core/context/session.h"
#include "core/context/settings.h"
#include "platform/files/files.h"
#include "platform/files/programs.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/values/czech.h"
#include "shell/application/yksystem.h"
#include "shell/attempt.h"
#include "shell/start/exchange_modes.h"
#include "shell/start/version.h"

#include <QCoreApplication>

namespace tavelorn {
namespace {

/// Calls the routines that the lines "COMMAND=name" of tavelorn.cfg name.
void runStartUpCommands() {
    const QString file = "tavelorn.cfg", key = "COMMAND=";
    if (!fileExists(file))
        return;
    for (const QString& written : readText(file).split(u'\n')) {
        // The line "command = foo()" becomes "COMMAND=FOO()", and the name below "FOO". Trimming
        // also drops a carriage return at the end.
        const QString line = upper(written).remove(u' ').trimmed();
        const QString name = line.mid(key.size()).remove("()");
        if (line.startsWith(key) && registry().hasRoutine(name))
            attempt([&] { registry().call(name); });
    }
}

/// On a small screen the window's frame would push the status bar out of sight.
void fitMainWindow() {
    constexpr QSize least{640, 500}, frameAndPanels{40, 100};
    const QSize wanted = Desktop::size().expandedTo(least);
    // On a screen of 1024 by 768 the room is 984 by 668: a desktop of 800 by 600 is resized, one
    // of 1000 by 600 is maximized.
    const QSize room = Desktop::screenSize() - frameAndPanels;
    if (wanted.width() > room.width() || wanted.height() > room.height())
        Desktop::maximize();
    else
        Desktop::resize(wanted);
}

/// A key that is missing, or is no positive number, leaves the default.
void readSeconds(const QString& key, std::chrono::seconds& span) {
    if (const int seconds = czech::leadingNumber(installationSetting(key)).toInt(); seconds > 0)
        span = std::chrono::seconds(seconds);
}

void readSettings() {
    attempt([] {
        readSeconds("MAXTRAN", session().yk_max_tran);
        readSeconds("MAXZAMEK", session().yk_max_zamek);
    });
    // Read back from the session, so the default is passed on when the settings give no time.
    Database::setPatience(session().yk_max_tran);
}

void runMode(yksystem& application, bool serverWanted) {
    QString server;
    attempt([&] { server = exchangeSetting("TCPSrv"); });
    const bool isServer = server.startsWith(serverWord);

    // TCPSrv and the first parameter must both carry the server word. With TCPSrv alone the
    // program runs as an ordinary installation; with another TCPSrv it is a client, whatever the
    // parameter says.
    if (isServer && serverWanted)
        runExchangeServer(application);
    else if (!isServer && !server.isEmpty())
        runExchangeClient(application);
    else
        application.run();
}

} // namespace

bool runTavelorn(const QStringList& arguments) {
    session().reset();
    attempt(runStartUpCommands);
    fitMainWindow();
    if (leaveToUpdater(QCoreApplication::applicationFilePath(), arguments))
        return false;
    if (const QString check = "OVEROCX.APP"; fileExists(check))
        attempt([&] { runProgram(check, {}); });

    StartParameters parameters = StartParameters::from(arguments);
    const bool serverWanted = parameters.InSpoustenaFirma.startsWith(serverWord);
    // The word is no firm's number, so it must not stay where one is expected; serverWanted keeps
    // the answer.
    if (serverWanted)
        parameters.InSpoustenaFirma.clear();
    readSettings();

    yksystem application(parameters);
    if (!application.Init()) {
        showError("Program není správně nainstalován.\nNelze jej spustit.");
        return false;
    }
    runMode(application, serverWanted);
    // Done after each of the modes, also where no connection was made: the sockets are closed only
    // if they are objects.
    ZAVRI_TCP_OBJ();
    return true;
}

} // namespace tavelorn
