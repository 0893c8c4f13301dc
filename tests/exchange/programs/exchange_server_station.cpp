// Logs in as the user named and serves the first firm on the port given until a user who may stops it:
// exchange_server_station <user> <port> [running]. It says "ready" before it listens and "stopped" when it
// has stopped. Its clock stands at 16.3.2026 9:30, or with "running" runs on from then; "later <seconds>" on
// its input moves it on by so many seconds while it serves, and is answered "later". With STATION_OPEN_FILES
// in its environment it may hold no more open files than that, as a system's usual 1,024.

#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "platform/values/running_clock.h"
#include "support/scripted_prompter.h"
#include "support/workstation_login.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

using namespace tavelorn;

int main(int count, char** arguments) {
    if (count < 3)
        return 2;
    if (const char* most = std::getenv("STATION_OPEN_FILES")) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = std::min<rlim_t>(std::strtoul(most, nullptr, 10), files.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &files) != 0)
            return 3;
    }
    const DateTime start{Date{2026, 3, 16}, 9, 30, 0};
    const bool running = count > 3 && std::string_view(arguments[3]) == "running";
    if (running)
        runClockFrom(start);
    else
        Clock::set(start);
    // The server never waits for its input, so the clock is moved beside it.
    std::thread([running] {
        for (std::string line; std::getline(std::cin, line);) {
            if (!line.starts_with("later "))
                continue;
            const DateTime later = Clock::now() + std::stoll(line.substr(6));
            running ? runClockFrom(later) : Clock::set(later);
            std::cout << "later" << std::endl;
        }
    }).detach();
    const Desktop desktop;
    const ScriptedPrompter script;
    const std::unique_ptr<yksystem> application = logInAsWorkstation(QString(arguments[1]));
    if (!application)
        return 1;
    bool stop = false;
    const Scope lent{Variable::boundTo("g_system_stop", stop)};
    std::cout << "ready" << std::endl;
    while (!stop)
        registry().call("datacomm", {"S", QString(arguments[2]), "", 0, "1"});
    std::cout << "stopped" << std::endl;
    return 0;
}
