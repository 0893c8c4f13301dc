// Logs in as the administrator through the real shell, as another workstation would, and re-posts stock unit
// 01 when it reads the line "repost": it answers "begun" as the run starts and "done" when it has ended, or
// "failed" with the last message that it was shown.

#include "ledger/stock/stock_reposting.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

int main(int, char**) {
    Workstation station(Date(2026, 3, 16), AnsweringUser::Answers::Dismissal);
    if (!station.loggedIn())
        return 1;
    AnsweringUser& user = station.user;
    for (std::string line; std::getline(std::cin, line) && line == "repost";) {
        std::cout << "begun" << std::endl;
        const bool sound = DouctujSklad(session().firm(), "01", {.inblokchyby = true});
        std::cout << (sound ? "done" : "failed " + user.last().simplified().toStdString()) << std::endl;
    }
    return station.logOut();
}
