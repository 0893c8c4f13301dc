#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace tavelorn {

/// A day of the years 1 to 9999, or the empty date, which is below all others.
///
/// The empty date has year, month and day 0, stays empty when days or months are added to it, and its
/// distance from any date is 0. A day that does not exist or lies outside the range gives the empty date.
class Date {
public:
    constexpr Date() = default;
    Date(int year, int month, int day);

    /// The Julian day number; 0 stands for the empty date.
    static Date fromDayNumber(int number);
    int dayNumber() const { return dayNumber_; }

    bool isEmpty() const { return dayNumber_ == 0; }
    int year() const;
    int month() const;
    int day() const;
    /// 1 for Monday to 7 for Sunday; 0 when empty.
    int dayOfWeek() const;

    /// A day that the target month lacks becomes its last day.
    Date addMonths(int months) const;
    Date firstOfMonth() const;
    Date lastOfMonth() const;

    /// "20260316", or eight blanks: the form that keys use.
    QString toKey() const;

    Date operator+(int days) const;
    Date operator-(int days) const;
    int operator-(Date earlier) const;
    auto operator<=>(const Date&) const = default;

private:
    int dayNumber_ = 0;
};

/// A date with a time of day in whole seconds, on the wall clock. The empty one is below all others.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Empty when `date` is.
    explicit DateTime(Date date, int hour = 0, int minute = 0, int second = 0);

    bool isEmpty() const { return seconds_ == 0; }
    Date date() const;
    int hour() const;
    int minute() const;
    int second() const;
    int secondsOfDay() const;

    DateTime operator+(std::int64_t seconds) const;
    DateTime operator-(std::int64_t seconds) const;
    /// In seconds.
    std::int64_t operator-(DateTime earlier) const;
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t seconds_ = 0; // since the start of Julian day 0
};

std::ostream& operator<<(std::ostream& out, Date date);
std::ostream& operator<<(std::ostream& out, DateTime moment);

} // namespace tavelorn
