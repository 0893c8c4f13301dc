#pragma once

#include "platform/forms/event_loop.h"

#include <chrono>
#include <memory>

namespace tavelorn {

/// Calls `tick` from the event loop, guarded, each time the interval has passed. A tick is left out while the
/// one before still runs, and put off while a transaction is open. The tick may destroy its timer. Start it
/// after the Desktop.
class Timer {
public:
    /// Not running yet.
    Timer(std::chrono::milliseconds interval, Work tick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    /// Counts the interval from the beginning, also when it is running. An interval of zero never passes.
    void start();
    void stop();
    bool running() const;

    std::chrono::milliseconds interval() const;
    void setInterval(std::chrono::milliseconds interval);

    /// For tests: ticks every running timer as often as it would in that time, in their order.
    static void advanceAll(std::chrono::milliseconds time);
    /// For tests: while set, real time does not move the timers.
    static void setManual(bool manual);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tavelorn
