#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <optional>

/// Numbers and dates as Czech users read and type them.
namespace tavelorn::czech {

/// "-1 234,50": decimal comma, thousands set apart by blanks.
QString number(Decimal value, int decimals);
/// "-1234,50"
QString plainNumber(Decimal value, int decimals);
/// Right-aligned in `width` characters, as STR() and keys have it: "  12,50". Decimals give way when the
/// number is too long; when that is not enough the result is all asterisks.
QString fixedNumber(Decimal value, int width, int decimals = 0);

/// "16.03.2026"; empty text for the empty date.
QString date(Date value);
/// "09:30:00"
QString time(DateTime value);
/// "16.03.2026 09:30:00"; empty text for the empty date-time.
QString dateTime(DateTime value);
/// "březen", for 1 to 12.
QString monthName(int month);
/// "pondělí", for 1 to 7.
QString dayName(int dayOfWeek);

/// Accepts a comma or a point, and blanks anywhere. Blank text is 0; anything else gives nothing.
std::optional<Decimal> parseNumber(QStringView text);
/// The number that the text begins with, or 0, as VAL() reads it.
Decimal leadingNumber(QStringView text);
/// Day.month.year, also with "/" or "-". A missing year is workingYear(); two digits mean the one nearest to
/// it. Blank text, with or without the points, is the empty date; a day that does not exist gives nothing.
std::optional<Date> parseDate(QStringView text);
/// A date, then hours[:minutes[:seconds]] when there is a time.
std::optional<DateTime> parseDateTime(QStringView text);

} // namespace tavelorn::czech
