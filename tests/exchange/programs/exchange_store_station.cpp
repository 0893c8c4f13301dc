// The exchange server of an installation of its own, in the folder that it runs in: exchange_store_station
// <port>. Its firm has the goods of stockGoods and a card B2 that its clients lack, and its issued invoices
// have counted on to 41, so that the numbers it gives are not those that its client would give. It says
// "ready" before it listens and "stopped" when a user who may has stopped it.

#include "exchange_goods.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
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
    const std::unique_ptr<yksystem> application = logInAsWorkstation("_SPRAVCE");
    if (!application)
        return 1;
    Bookkeeper books(session().firm());
    stockGoods(books);
    // as its editor would save it, with the time of the change that its clients ask by
    books.addItem("B2", {{skcisl::popis, "Jen na serveru"}, {skcisl::datopra, Clock::now()}});
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update({{syjedn::ident, 41}, {syjedn::dident, 41}});

    bool stop = false;
    const Scope lent{Variable::boundTo("g_system_stop", stop)};
    std::cout << "ready" << std::endl;
    while (!stop)
        registry().call("datacomm", {"S", QString(arguments[1]), "", 0, "1"});
    std::cout << "stopped" << std::endl;
    return 0;
}
