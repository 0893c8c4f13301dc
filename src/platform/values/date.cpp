/*
 * Does calendar arithmetic on plain integers: a date is a Julian day number and a moment is
 * seconds counted from day 0, with 0 as the empty value of both. New values are checked by
 * dayOrEmpty(), so a result outside the supported years becomes empty instead of wrapping. QDate
 * supplies the year, month and day of a number and the lengths of months. A DateTime gets its day
 * back by dividing by the seconds of a day.
 */
#include "platform/values/date.h"

#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QDate>

#include <ostream>

namespace tavelorn {
namespace {

constexpr std::int64_t firstDay = 1'721'426; // 1 January 1
constexpr std::int64_t lastDay = 5'373'484;  // 31 December 9999
constexpr std::int64_t secondsPerDay = 86'400;

// The range is checked before the cast, so a 64-bit sum too large for int is never narrowed. An
// invalid QDate reports a hugely negative day number, which becomes 0 here too.
int dayOrEmpty(std::int64_t day) {
    return day >= firstDay && day <= lastDay ? static_cast<int>(day) : 0;
}

/// Keeps sums of seconds from overflowing; what is cut was outside the calendar anyway.
std::int64_t limited(std::int64_t seconds) {
    return std::clamp(seconds, -lastDay * secondsPerDay, lastDay * secondsPerDay);
}

QDate calendarDay(Date date) {
    return date.isEmpty() ? QDate() : QDate::fromJulianDay(date.dayNumber());
}

} // namespace

Date::Date(int year, int month, int day) : dayNumber_(dayOrEmpty(QDate(year, month, day).toJulianDay())) {}

Date Date::fromDayNumber(int number) {
    Date date;
    date.dayNumber_ = dayOrEmpty(number);
    return date;
}

int Date::year() const {
    return calendarDay(*this).year();
}

int Date::month() const {
    return calendarDay(*this).month();
}

int Date::day() const {
    return calendarDay(*this).day();
}

int Date::dayOfWeek() const {
    // Julian day 0 was a Monday, so the remainder counts days since Monday: 1'721'426 % 7 is 0,
    // which gives 1.
    return isEmpty() ? 0 : dayNumber_ % 7 + 1;
}

Date Date::addMonths(int months) const {
    // Months are counted from year 0: 31 January 2026 plus 1 gives 2026 * 12 + 0 + 1 = 24'313,
    // that is year 2026 with remainder 1, February. Day 31 is then cut to 28.
    const std::int64_t target = std::int64_t{year()} * 12 + month() - 1 + months;
    if (isEmpty() || target < 0)
        return {};
    const Date first(static_cast<int>(target / 12), static_cast<int>(target % 12) + 1, 1);
    return first + (std::min(day(), calendarDay(first).daysInMonth()) - 1);
}

Date Date::firstOfMonth() const {
    return *this - (day() - 1);
}

Date Date::lastOfMonth() const {
    return *this + (calendarDay(*this).daysInMonth() - day());
}

QString Date::toKey() const {
    if (isEmpty())
        return QString(8, u' ');
    int year = 0, month = 0, day = 0;
    calendarDay(*this).getDate(&year, &month, &day);
    return zeroPadded(year * 10'000 + month * 100 + day, 8);
}

Date Date::operator+(int days) const {
    return isEmpty() ? Date() : fromDayNumber(dayOrEmpty(std::int64_t{dayNumber_} + days));
}

Date Date::operator-(int days) const {
    return isEmpty() ? Date() : fromDayNumber(dayOrEmpty(std::int64_t{dayNumber_} - days));
}

int Date::operator-(Date earlier) const {
    return isEmpty() || earlier.isEmpty() ? 0 : dayNumber_ - earlier.dayNumber_;
}

// The time goes through operator+, which keeps an empty date empty and carries hour 24 into the
// next day.
DateTime::DateTime(Date date, int hour, int minute, int second) : seconds_(date.dayNumber() * secondsPerDay) {
    *this = *this + (std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second);
}

Date DateTime::date() const {
    return Date::fromDayNumber(static_cast<int>(seconds_ / secondsPerDay));
}

int DateTime::hour() const {
    return secondsOfDay() / 3600;
}

int DateTime::minute() const {
    return secondsOfDay() / 60 % 60;
}

int DateTime::second() const {
    return secondsOfDay() % 60;
}

int DateTime::secondsOfDay() const {
    return static_cast<int>(seconds_ % secondsPerDay);
}

DateTime DateTime::operator+(std::int64_t seconds) const {
    const std::int64_t sum = seconds_ + limited(seconds);
    DateTime moment;
    if (!isEmpty() && dayOrEmpty(sum / secondsPerDay) != 0)
        moment.seconds_ = sum;
    return moment;
}

DateTime DateTime::operator-(std::int64_t seconds) const {
    // Limiting comes before negating, because the lowest 64-bit value has no positive counterpart.
    return *this + -limited(seconds);
}

std::int64_t DateTime::operator-(DateTime earlier) const {
    return isEmpty() || earlier.isEmpty() ? 0 : seconds_ - earlier.seconds_;
}

std::ostream& operator<<(std::ostream& out, Date date) {
    return out << '{' << czech::date(date).toStdString() << '}';
}

std::ostream& operator<<(std::ostream& out, DateTime moment) {
    return out << '{' << czech::dateTime(moment).toStdString() << '}';
}

} // namespace tavelorn
