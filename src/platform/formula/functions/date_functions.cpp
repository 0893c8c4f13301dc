/*
 * Makes dates and moments from numbers or text, takes them apart and writes them out. The table at
 * the end ties names and argument counts to the functions; formatting and parsing go through the
 * czech helpers, and the current time comes from Clock. Several functions give an empty date a
 * result of its own, such as blanks or 0.
 */
#include "platform/formula/functions/built_in.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

#include <QDate>

namespace tavelorn {
namespace {

Date dateOf(Arguments a) {
    // The table allows DATE and DATETIME one or two arguments, which make no date, so they are
    // refused here.
    if (a.all().size() < 3)
        throw Error("Datum se skládá z roku, měsíce a dne");
    return Date(a.whole(0), a.whole(1), a.whole(2));
}

Value dateTimeOf(Arguments a) {
    if (a.all().empty())
        return Clock::now();
    // A part left out counts as 0: DATETIME(2024, 5, 1, 13) is 13:00:00.
    const auto part = [&](std::size_t index, int highest) {
        return a.has(index) ? a.wholeWithin(index, 0, highest) : 0;
    };
    return DateTime(dateOf(a), part(3, 23), part(4, 59), part(5, 59));
}

/// Always ten characters, or with the second argument the eight of a key.
Value dateText(Arguments a) {
    if (a.has(1))
        return a.date(0).toKey();
    return a.date(0).isEmpty() ? "  .  .    " : czech::date(a.date(0));
}

/// The second argument: 1 for the form of a key, 2 for the time alone.
Value dateTimeText(Arguments a) {
    const DateTime moment = a.dateTime(0);
    switch (a.whole(1, 0)) {
    case 1:
        // The 14 blanks match the eight characters of a date key and six digits of time.
        return moment.isEmpty() ? padded({}, 14) : moment.date().toKey() + czech::time(moment).remove(u':');
    case 2: return padded(czech::time(moment), 8);
    default: return padded(czech::dateTime(moment), 19);
    }
}

/// The second argument is the day that counts as 1: 1 for Sunday, 2 for Monday and so on.
Value dayOfWeek(Arguments a) {
    const int first = a.has(1) ? a.wholeWithin(1, 1, 7) : 1;
    // With dayOfWeek() running from 1 for Monday to 7 for Sunday, a Sunday gives (7 + 8 - 1) % 7 +
    // 1 = 1 for a first day of 1, and (7 + 8 - 2) % 7 + 1 = 7 for 2.
    return a.date(0).isEmpty() ? 0 : (a.date(0).dayOfWeek() + 8 - first) % 7 + 1;
}

Value week(Arguments a) {
    const Date date = a.date(0);
    // QDate numbers weeks by ISO 8601, so 1 January 2021 falls in week 53; an invalid date gives
    // 0.
    return QDate(date.year(), date.month(), date.day()).weekNumber();
}

// QUARTER of May is (5 + 2) / 3 = 2. CTOD and CTOT turn text that cannot be read into an empty
// value, not an error.
constexpr BuiltIn functions[] = {
    {"DATE", 0, 3, [](Arguments a) -> Value { return a.all().empty() ? Clock::today() : dateOf(a); }},
    {"DATETIME", 0, 6, dateTimeOf},
    {"TIME", 0, 0, [](Arguments) -> Value { return czech::time(Clock::now()); }},
    {"SECONDS", 0, 0, [](Arguments) -> Value { return Decimal::fromScaled(Clock::millisecondsOfDay(), 3); }},
    {"YEAR", 1, 1, [](Arguments a) -> Value { return a.date(0).year(); }},
    {"MONTH", 1, 1, [](Arguments a) -> Value { return a.date(0).month(); }},
    {"DAY", 1, 1, [](Arguments a) -> Value { return a.date(0).day(); }},
    {"QUARTER", 1, 1, [](Arguments a) -> Value { return (a.date(0).month() + 2) / 3; }},
    {"WEEK", 1, 1, week},
    {"DOW", 1, 2, dayOfWeek},
    {"CDOW", 1, 1,
     [](Arguments a) -> Value { return a[0].isEmpty() ? QString() : czech::dayName(a.date(0).dayOfWeek()); }},
    {"CMONTH", 1, 1,
     [](Arguments a) -> Value { return a[0].isEmpty() ? QString() : czech::monthName(a.date(0).month()); }},
    {"HOUR", 1, 1, [](Arguments a) -> Value { return a.dateTime(0).hour(); }},
    {"MINUTE", 1, 1, [](Arguments a) -> Value { return a.dateTime(0).minute(); }},
    {"SEC", 1, 1, [](Arguments a) -> Value { return a.dateTime(0).second(); }},
    {"GOMONTH", 2, 2, [](Arguments a) -> Value { return a.date(0).addMonths(a.whole(1)); }},
    {"DTOS", 1, 1, [](Arguments a) -> Value { return a.date(0).toKey(); }},
    {"DTOC", 1, 2, dateText},
    {"TTOC", 1, 2, dateTimeText},
    {"CTOD", 1, 1,
     [](Arguments a) -> Value { return czech::parseDateTime(a.text(0)).value_or(DateTime()).date(); }},
    {"CTOT", 1, 1, [](Arguments a) -> Value { return czech::parseDateTime(a.text(0)).value_or(DateTime()); }},
    {"TTOD", 1, 1, [](Arguments a) -> Value { return a.date(0); }},
    {"DTOT", 1, 1, [](Arguments a) -> Value { return a.dateTime(0); }},
};

} // namespace

std::span<const BuiltIn> dateFunctions() {
    return functions;
}

} // namespace tavelorn
