#pragma once

#include "platform/forms/timer.h"

#include <QString>

#include <optional>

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
    /// Why the program must end now, if it must.
    std::optional<QString> reasonToEnd();
    void forceEnd(const QString& reason);

    yksystem& application_;
    Timer timer_;
    bool _nearchivuj = false;
    /// The last look failed for the data being out of reach, as when the server is away.
    bool outOfReach_ = false;
};

} // namespace tavelorn
