/*
 * Checks calendar arithmetic, the empty date that stands for whatever falls outside the calendar,
 * and the reading of dates and times as people type them. Reading keeps two outcomes apart: a
 * blank entry gives an empty date, an unreadable one gives no value.
 */
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

TEST(Date, KnowsTheCalendar) {
    // A day that the target month lacks becomes that month's last one: 31 January gives 29
    // February in a leap year.
    EXPECT_EQ(Date(2024, 1, 31).addMonths(1), Date(2024, 2, 29));
    EXPECT_EQ(Date(2026, 1, 31).addMonths(-14), Date(2024, 11, 30));
    EXPECT_EQ(Date(2026, 2, 10).lastOfMonth() - Date(2026, 2, 10).firstOfMonth(), 27);
    EXPECT_EQ(czech::dayName(Date(2026, 3, 16).dayOfWeek()), "pondělí");
    EXPECT_EQ(Date(1, 1, 1).toKey(), "00010101");
    EXPECT_EQ(czech::dateTime(DateTime(Date(2025, 12, 31), 23, 59, 59) + 2), "01.01.2026 00:00:01");
}

TEST(Date, WhatIsOutsideTheCalendarIsEmptyAndStaysSo) {
    // An empty date stays empty whatever is added, and overlong steps do not wrap round into a
    // valid date.
    for (Date date : {Date(2026, 2, 29), Date(9999, 12, 31) + 1, Date(1, 1, 1) - 1, Date() + 2'400'000,
                      Date().addMonths(30'000), Date(2026, 1, 1).addMonths(INT_MAX), Date().lastOfMonth()})
        EXPECT_EQ(date, Date());
    EXPECT_LT(Date(), Date(1, 1, 1));
    EXPECT_EQ(Clock::today() - Date(), 0);
    // Eight blanks, as wide as a real key, and they sort before digits just as the empty date
    // sorts before the first day.
    EXPECT_EQ(Date().toKey(), "        ");
    EXPECT_TRUE(DateTime(Date(), 9).isEmpty());
    EXPECT_TRUE((Clock::now() - INT64_MIN).isEmpty());
}

TEST(CzechDates, AreRead) {
    // Two-digit years divide between 75 and 76: the first is read as 2075, the second as 1976.
    const std::pair<QString, std::optional<Date>> dates[] = {
        {"1. 2. 2025", Date(2025, 2, 1)}, {"1/2", Date(2026, 2, 1)},    {"1.2.", Date(2026, 2, 1)},
        {"1-2-75", Date(2075, 2, 1)},     {"1.2.76", Date(1976, 2, 1)}, {"  .  .    ", Date()},
        {"30.2.2026", std::nullopt},      {"12", std::nullopt},         {"1.2.2026x", std::nullopt},
    };
    for (const auto& [text, date] : dates)
        EXPECT_EQ(czech::parseDate(text), date) << text;

    const Date day(2026, 2, 1);
    // Parts of the time that are missing or blank count as zero, but 24:00 is refused and not
    // carried into the next day.
    const std::pair<QString, std::optional<DateTime>> moments[] = {
        {"1.2.2026 9:05:07", DateTime(day, 9, 5, 7)},
        {"1.2.26 9", DateTime(day, 9)},
        {"1. 2. 26", DateTime(day)},
        {"01.02.2026   :  :  ", DateTime(day)},
        {"  .  .       :  :  ", DateTime()},
        {"1.2.2026 24:00", std::nullopt},
    };
    for (const auto& [text, moment] : moments)
        EXPECT_EQ(czech::parseDateTime(text), moment) << text;
}

} // namespace
} // namespace tavelorn
