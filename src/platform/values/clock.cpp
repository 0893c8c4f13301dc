/*
 * Gives the time from one of two states: stopped at a moment, or the wall clock plus a shift in
 * seconds. An empty stop moment means that it runs.
 */
#include "platform/values/clock.h"
#include "platform/values/running_clock.h"

#include <QDateTime>

#include <atomic>

namespace tavelorn {
namespace {

std::atomic<DateTime> stoppedAt;
std::atomic<std::int64_t> shiftSeconds = 0;

DateTime wallClock() {
    const QDateTime wall = QDateTime::currentDateTime();
    const Date day = Date::fromDayNumber(static_cast<int>(wall.date().toJulianDay()));
    return DateTime(day) + wall.time().msecsSinceStartOfDay() / 1000;
}

} // namespace

Date Clock::today() {
    return now().date();
}

DateTime Clock::now() {
    // Read once into a copy, so the moment tested is the moment returned.
    if (const DateTime stopped = stoppedAt; !stopped.isEmpty())
        return stopped;
    return wallClock() + shiftSeconds;
}

int Clock::millisecondsOfDay() {
    const DateTime stopped = stoppedAt;
    if (!stopped.isEmpty())
        return stopped.secondsOfDay() * 1000;
    return now().secondsOfDay() * 1000 + QTime::currentTime().msec();
}

void Clock::set(DateTime moment) {
    stoppedAt = moment;
}

void runClockFrom(DateTime moment) {
    stoppedAt = DateTime();
    // If the wall shows 09:15:00 and the moment is 10:00:00, the shift is 2700.
    shiftSeconds = moment - wallClock();
}

} // namespace tavelorn
