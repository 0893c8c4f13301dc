// Logs in as the user of that name through the real shell, prints the session id, and stays until its input
// ends: other_workstation <user> [take-over]. The line "lock" makes it lock the first document.

#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "shell/all_modules.h"
#include "shell/application/yksystem.h"
#include "support/scripted_prompter.h"

#include <iostream>

using namespace tavelorn;

int main(int count, char** arguments) {
    Clock::set(DateTime{Date{2026, 3, 16}, 9, 30, 0});
    const Desktop desktop;
    ScriptedPrompter script;
    if (count > 2)
        script.expect("přihlášen jinde", Answer::Ok);
    registerAllModules(registry());
    session().reset();

    yksystem application({});
    Cursor row = openTable(sylusk::table, "jmeno");
    if (!application.Init() || !row.seek(QString(arguments[1]), 1) || !application.adduser(row.record()))
        return 1;
    std::cout << session().gaktzamek << std::endl;

    for (std::string line; std::getline(std::cin, line) && line == "lock";) {
        Cursor document = openTable(sypohb::table);
        std::cout << (ZamkniD(document) ? "locked" : "refused") << std::endl;
    }
    return application.systemuser->logout() ? 0 : 1;
}
