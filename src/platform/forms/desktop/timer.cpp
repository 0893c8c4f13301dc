/*
 * Runs a task at intervals, driven either by Qt's timer events or by a clock moved by hand through
 * advanceAll(). Both ways end in State::fire(), which drops a tick, without making it up later,
 * while the previous one still runs or a transaction is open. start() and stop() keep the shared
 * list of running timers.
 */
#include "platform/forms/timer.h"

#include "platform/tables/transaction.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QTimerEvent>

namespace tavelorn {

using std::chrono::milliseconds;

namespace {
bool manualTime = false;
milliseconds manualNow{};
} // namespace

// Held by a shared pointer apart from its Timer, so that a tick may destroy the Timer that runs
// it.
struct Timer::State : QObject, std::enable_shared_from_this<State> {
    static inline std::vector<State*> running;

    milliseconds interval{};
    Work tick;
    milliseconds manualDue{};
    int qtTimer = 0;
    bool queued = false;
    bool ticking = false;

    void fire() {
        if (ticking || Transaction::anyOpen())
            return;
        // Declared before the rollback so as to outlive it: the rollback still writes to the
        // state.
        const auto keepAlive = shared_from_this();
        const QScopedValueRollback once(ticking, true);
        guarded(tick);
    }

    // Posted, so that a tick that falls into a transaction comes after it.
    void timerEvent(QTimerEvent*) override {
        if (manualTime || std::exchange(queued, true))
            return;
        post([weak = weak_from_this()] {
            if (const auto state = weak.lock(); state && std::exchange(state->queued, false))
                state->fire();
        });
    }
};

Timer::Timer(milliseconds interval, Work tick) : state_(std::make_shared<State>()) {
    state_->interval = interval;
    state_->tick = std::move(tick);
}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    stop();
    if (interval() <= milliseconds{})
        return;
    State::running.push_back(state_.get());
    state_->manualDue = manualNow + interval();
    if (QCoreApplication::instance())
        state_->qtTimer = state_->startTimer(interval());
}

void Timer::stop() {
    std::erase(State::running, state_.get());
    // Cancels a tick that is already posted.
    state_->queued = false;
    if (state_->qtTimer)
        state_->killTimer(std::exchange(state_->qtTimer, 0));
}

bool Timer::running() const {
    return std::ranges::count(State::running, state_.get()) > 0;
}

milliseconds Timer::interval() const {
    return state_->interval;
}

void Timer::setInterval(milliseconds interval) {
    state_->interval = interval;
    if (running())
        start();
}

// With timers of 100 and 250 ms started at zero, advancing by 300 ticks at 100, 200, 250 and 300.
void Timer::advanceAll(milliseconds time) {
    const milliseconds end = manualNow + time;
    while (!State::running.empty()) {
        State* next = *std::ranges::min_element(State::running, {}, &State::manualDue);
        if (next->manualDue > end)
            break;
        manualNow = next->manualDue;
        // Moved on before the tick, which may stop, restart or destroy this timer.
        next->manualDue += next->interval;
        next->fire();
    }
    // A tick may itself have advanced the clock past the end.
    manualNow = std::max(manualNow, end);
}

void Timer::setManual(bool manual) {
    manualTime = manual;
}

} // namespace tavelorn
