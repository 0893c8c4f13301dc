// Another user of an exchange server's installation, working in the folder that it runs in beside the
// server: exchange_server_user <user>. It writes an order of two pieces of A1 at 500 Kč, permits and
// delivers it, prints the numbers of the order and of its delivery note on one line, and logs out.

#include "platform/forms/desktop.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

int main(int count, char** arguments) {
    if (count < 2)
        return 2;
    Clock::set(DateTime{Date{2026, 3, 16}, 9, 30, 0});
    const Desktop desktop;
    const ScriptedPrompter script;
    const std::unique_ptr<yksystem> application = logInAsWorkstation(QString(arguments[1]));
    if (!application)
        return 1;
    Bookkeeper books(session().firm());
    const DocumentNumber order = books.write("OP", {{"A1", 2, 500}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    std::cout << order.text().toStdString() << ' ' << note.text().toStdString() << std::endl;
    return application->systemuser->logout() ? 0 : 1;
}
