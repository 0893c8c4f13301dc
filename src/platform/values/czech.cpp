/*
 * Formats numbers and dates for display and reads them back from typed text. The number formats
 * all build on plainNumber(), which swaps the decimal point for a comma, and parseNumber() swaps
 * it back. Date parsing takes the parts out with a regular expression, completes the year from the
 * working year and leaves it to Date whether the day exists. parseDateTime() splits off the time
 * and hands the rest to parseDate().
 */
#include "platform/values/czech.h"

#include "platform/values/text.h"
#include "platform/values/working_year.h"

#include <QRegularExpression>

namespace tavelorn::czech {
namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int yearOf(QStringView digits) {
    const int current = workingYear();
    if (digits.isEmpty())
        return current;
    if (digits.size() > 2)
        return digits.toInt();
    // Two digits fall in the hundred years that start 50 before the current one. For 2026 that is
    // 1976 to 2075: "76" gives 1976 and "75" gives 2075. The extra 100 is needed because the
    // remainder of a negative number is negative.
    const int earliest = current - 50;
    return earliest + ((digits.toInt() - earliest) % 100 + 100) % 100;
}

/// Nothing but what an empty date box shows.
bool isBlankDate(QStringView text) {
    return std::ranges::all_of(text, [](QChar c) { return c.isSpace() || QStringView(u"./-:").contains(c); });
}

QString nameAt(std::span<const char* const> names, int number) {
    return number >= 1 && number <= std::ssize(names) ? QString(names[number - 1]) : QString();
}

} // namespace

QString number(Decimal value, int decimals) {
    QString text = plainNumber(value, decimals);
    const qsizetype firstDigit = text.startsWith(u'-') ? 1 : 0;
    const qsizetype wholeEnd = decimals > 0 ? text.indexOf(u',') : text.size();
    // Works from the right, so inserting a blank does not shift the places still to come: 1234567
    // becomes "1234 567", then "1 234 567". Stopping at the first digit keeps a blank from
    // following the minus sign.
    for (qsizetype at = wholeEnd - 3; at > firstDigit; at -= 3)
        text.insert(at, u' ');
    return text;
}

QString plainNumber(Decimal value, int decimals) {
    return value.toString(decimals).replace(u'.', u',');
}

QString fixedNumber(Decimal value, int width, int decimals) {
    // Tries fewer decimals until the text fits: 12.5 in width 4 with 2 decimals is "12,50", too
    // long, then "12,5". In width 3, 0.5 with 2 decimals fits as ",50".
    for (int places = std::max(std::min(decimals, width - 1), 0); places >= 0; --places) {
        QString text = plainNumber(value, places);
        // A fraction gives up its leading zero before a decimal, so that whatever fits a field fits its key.
        if (text.size() == width + 1 && places > 0 && value.rounded(places).wholeDigits() == 0)
            text.remove(text.indexOf(u'0'), 1);
        if (text.size() <= width)
            return paddedLeft(text, width);
    }
    return QString(std::max(width, 0), u'*');
}

QString date(Date value) {
    if (value.isEmpty())
        return {};
    return zeroPadded(value.day(), 2) + u'.' + zeroPadded(value.month(), 2) + u'.' +
           zeroPadded(value.year(), 4);
}

QString time(DateTime value) {
    return zeroPadded(value.hour(), 2) + u':' + zeroPadded(value.minute(), 2) + u':' +
           zeroPadded(value.second(), 2);
}

QString dateTime(DateTime value) {
    return value.isEmpty() ? QString() : date(value.date()) + u' ' + time(value);
}

QString monthName(int month) {
    static constexpr const char* names[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                            "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    return nameAt(names, month);
}

QString dayName(int dayOfWeek) {
    static constexpr const char* names[] = {"pondělí", "úterý",  "středa", "čtvrtek",
                                            "pátek",   "sobota", "neděle"};
    return nameAt(names, dayOfWeek);
}

std::optional<Decimal> parseNumber(QStringView text) {
    QString plain;
    for (QChar c : text) {
        if (c.isLetter())
            return std::nullopt;
        if (!c.isSpace())
            plain += c == u',' ? u'.' : c;
    }
    return plain.isEmpty() ? Decimal() : Decimal::parse(plain);
}

Decimal leadingNumber(QStringView text) {
    text = text.trimmed();
    qsizetype end = 0;
    const auto skipOne = [&](QStringView choices) {
        if (end < text.size() && choices.contains(text[end]))
            ++end;
    };
    const auto skipDigits = [&] {
        while (end < text.size() && isDigit(text[end]))
            ++end;
    };

    // The order of these steps is the grammar: sign, digits, one separator, digits. "12,5 Kč"
    // stops after "12,5", and "1 234" gives 1, because a blank ends the digits.
    skipOne(u"+-");
    skipDigits();
    skipOne(u",.");
    skipDigits();
    return parseNumber(text.first(end)).value_or(0);
}

std::optional<Date> parseDate(QStringView text) {
    static const QRegularExpression form(R"(^\s*(\d\d?)\s*[./-]\s*(\d\d?)\s*(?:[./-]\s*(\d{1,4})?)?\s*$)");
    if (isBlankDate(text))
        return Date();
    const QRegularExpressionMatch match = form.match(text.toString());
    // A failed match needs no check of its own: its captures are empty, so month and day are 0,
    // and this relies on Date being empty for such a day.
    const Date day(yearOf(match.captured(3)), match.captured(2).toInt(), match.captured(1).toInt());
    return day.isEmpty() ? std::nullopt : std::optional(day);
}

std::optional<DateTime> parseDateTime(QStringView text) {
    static const QRegularExpression form(R"(^(.*\S)\s+(\d\d?)(?::(\d\d?)(?::(\d\d?))?)?\s*$)");
    // The trimming below depends on this check: text that passes it holds a character that is
    // neither blank nor colon, so back() never meets empty text.
    if (isBlankDate(text))
        return DateTime();

    // A date box with its time left blank ends in colons.
    while (text.back().isSpace() || text.back() == u':')
        text.chop(1);
    // Tried before the form with a time, which would read the year of "16. 3. 20" as an hour.
    if (const std::optional<Date> day = parseDate(text))
        return DateTime(*day);

    const QRegularExpressionMatch match = form.match(text.toString());
    const Date day = parseDate(match.captured(1)).value_or(Date());
    const int hour = match.captured(2).toInt();
    const int minute = match.captured(3).toInt();
    const int second = match.captured(4).toInt();
    // Parts left out read as 0, so "16.3.2026 9" is nine o'clock. Without a match the day is empty
    // as well.
    if (day.isEmpty() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(day, hour, minute, second);
}

} // namespace tavelorn::czech
