#pragma once

#include "platform/forms/timer.h"
#include "platform/values/date.h"

namespace tavelorn {

/// Twice a minute, tells the user of a new task and reminds them of one that falls due.
class TaskAgent {
public:
    TaskAgent();

    /// Opens the task table as `ksyukoly`. `mark` is what stop() answered at the last logout.
    void start(const QString& mark);
    /// Answers the moment of `ukoly` as yyyymmddhhmmss; empty when the agent was off.
    QString stop();

    /// Tasks given from this moment on are new. Empty while the agent is off.
    DateTime ukoly;

private:
    void check();

    Timer timer_;
};

} // namespace tavelorn
