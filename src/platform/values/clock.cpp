#include "platform/values/clock.h"

#include <QDateTime>

#include <atomic>

namespace tavelorn {
namespace {

std::atomic<DateTime> stoppedAt;

} // namespace

Date Clock::today() {
    return now().date();
}

DateTime Clock::now() {
    if (const DateTime stopped = stoppedAt; !stopped.isEmpty())
        return stopped;
    const QDateTime wall = QDateTime::currentDateTime();
    const Date day = Date::fromDayNumber(static_cast<int>(wall.date().toJulianDay()));
    return DateTime(day) + wall.time().msecsSinceStartOfDay() / 1000;
}

int Clock::millisecondsOfDay() {
    const DateTime stopped = stoppedAt;
    return stopped.isEmpty() ? QTime::currentTime().msecsSinceStartOfDay() : stopped.secondsOfDay() * 1000;
}

void Clock::set(DateTime moment) {
    stoppedAt = moment;
}

} // namespace tavelorn
