#pragma once

#include "platform/forms/timer.h"
#include "platform/formula/script_object.h"

namespace tavelorn {

/// Closes the windows of a user who has done nothing for a time, for the main loop to log them out. Meanwhile
/// it counts down in the toolbar `stoptool`.
class ykstopky : public ScriptObject {
public:
    /// No patience at all means that nobody is ever logged out.
    explicit ykstopky(std::chrono::seconds patience);
    ~ykstopky() override;

    /// Starts the time again, if somebody is logged in.
    void Reset();
    void stop();
    bool hasRunOut() const { return runOut_; }

private:
    void runOut();

    std::chrono::seconds patience_;
    Timer logout_;
    Timer ykcas_;
    bool runOut_ = false;
};

} // namespace tavelorn
