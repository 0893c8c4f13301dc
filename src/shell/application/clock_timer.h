#pragma once

#include "platform/forms/timer.h"

namespace tavelorn {

class yksystem;

/// The clock in the status bar. Each second it also looks whether the program must end, because another login
/// has taken the user over or the firm is being closed.
class ykhod {
public:
    explicit ykhod(yksystem& application);
    ~ykhod();

    void start();
    /// The end came from outside, so nobody may be there to answer questions.
    bool hasForcedEnd() const { return _nearchivuj; }

private:
    void tick();
    void forceEnd(const QString& reason);

    yksystem& application_;
    Timer timer_;
    bool _nearchivuj = false;
};

} // namespace tavelorn
