/*
 * Starts the program in the calling process, logs one user in and reports success on standard
 * output. When the login fails, the application stays null and nothing is printed.
 */
#include "support/workstation_login.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "shell/all_modules.h"

#include <iostream>

namespace tavelorn {

std::unique_ptr<yksystem> logInAsWorkstation(const QString& user) {
    registerAllModules(registry());
    session().reset();
    auto application = std::make_unique<yksystem>(StartParameters{});
    Cursor row = openTable(sylusk::table, "jmeno");
    if (!application->Init() || !row.seek(user, 1) || !application->adduser(row.record()))
        return nullptr;
    return application;
}

namespace {

// Returns a value so that a member initialiser can call it, before desktop and user are built.
bool setClock(Date day) {
    Clock::set(DateTime{day, 9, 30, 0});
    return true;
}

} // namespace

Workstation::Workstation(Date day, AnsweringUser::Answers answers) : clockSet_(setClock(day)), user(answers) {
    application = logInAsWorkstation("_SPRAVCE");
    // std::endl also flushes, so a test reading through a pipe gets the word at once.
    if (application)
        std::cout << "ready" << std::endl;
}

} // namespace tavelorn
