// The exchange server of the exchange trial, in the start folder of the trial's firm:
// exchange_trial_server <port>. Its clock runs from 9:30 of the trial's day, so that its clients can ask
// for what changed since their last answer. It says "ready" before it listens, and serves until it is killed.

#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/running_clock.h"
#include "support/trials/trial_firm.h"
#include "support/workstation_login.h"

#include <iostream>

using namespace tavelorn;

int main(int count, char** arguments) {
    if (count < 2)
        return 2;
    runClockFrom(DateTime{trialDay, 9, 30, 0});
    const Desktop desktop;
    TrialListener listener;
    const std::unique_ptr<yksystem> application = logInAsWorkstation("_SPRAVCE");
    if (!application)
        return 1;
    bool stop = false;
    const Scope lent{Variable::boundTo("g_system_stop", stop)};
    std::cout << "ready" << std::endl;
    while (!stop)
        registry().call("datacomm", {"S", QString(arguments[1]), "", 0, ""});
    return 0;
}
