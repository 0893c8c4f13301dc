/*
 * Parses yearly and daily rate lists from bytes into PublishedRate values and touches no table.
 * The small readers answer nothing for text they cannot use, and their callers then call refuse,
 * which throws with the line number counted from 1. A list is therefore returned whole or not at
 * all. In the yearly list the header decides which column belongs to which currency; the daily
 * list has fixed positions.
 */
#include "exchange/rates/rate_lists.h"

#include "platform/values/czech.h"
#include "platform/values/error.h"

#include <QStringList>

namespace tavelorn {
namespace {

/// A currency's column of the yearly list, as the last header line gives it.
struct RateColumn {
    // The position in a line split at "|"; position 0 holds the day.
    int field = 0;
    QString currency;
    int amount = 1;
};

[[noreturn]] void refuse(int line, const QString& why) {
    throw Error("Kurzovní lístek nelze načíst, řádek " + QString::number(line) + ": " + why);
}

QStringList linesOf(const QByteArray& list) {
    QStringList lines = QString::fromUtf8(list).split(u'\n');
    for (QString& line : lines) {
        // Splitting at the line feed leaves the carriage return of Windows line ends behind.
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

bool isHeader(const QString& line) {
    return line.trimmed().startsWith(u"datum", Qt::CaseInsensitive);
}

/// The amount a rate is quoted for: a whole number above zero.
std::optional<int> amountOf(const QString& text) {
    bool ok = false;
    const int amount = text.trimmed().toInt(&ok);
    return ok && amount > 0 ? std::optional(amount) : std::nullopt;
}

std::optional<Decimal> rateOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto rate = czech::parseNumber(trimmed);
    // Zero and negative rates are refused like unreadable ones.
    return rate && rate->sign() > 0 ? rate : std::nullopt;
}

std::optional<Date> dayOf(const QString& text) {
    const auto day = czech::parseDate(text.trimmed());
    return day && !day->isEmpty() ? day : std::nullopt;
}

std::vector<RateColumn> columnsOf(const QString& header, int line) {
    std::vector<RateColumn> columns;
    const QStringList fields = header.split(u'|');
    for (int field = 1; field < fields.size(); ++field) {
        const QString text = fields[field].trimmed();
        // Skipped cells still count in field, so the columns after them keep their true position.
        if (text.isEmpty() || text.toUpper().startsWith(u"DATUM"))
            continue;
        const qsizetype blank = text.indexOf(u' ');
        // Without a blank, left(-1) gives the whole text, but the currency stays empty and the
        // column is refused. "100 HUF" gives amount 100 and currency HUF.
        const auto amount = amountOf(text.left(blank));
        const QString currency = blank < 0 ? QString() : text.mid(blank + 1).trimmed().toUpper();
        if (!amount || currency.isEmpty() || currency.size() > 3)
            refuse(line, "sloupec „" + text + "“ neudává množství a kód měny");
        columns.push_back({field, currency, *amount});
    }
    return columns;
}

void readDay(const QString& text, const std::vector<RateColumn>& columns, int line,
             std::vector<PublishedRate>& rates) {
    const QStringList fields = text.split(u'|');
    const auto day = dayOf(fields[0]);
    if (!day)
        refuse(line, "„" + fields[0] + "“ není datum");
    for (const RateColumn& column : columns) {
        // A line too short for a column is refused, whereas an empty cell is merely skipped.
        if (column.field >= fields.size())
            refuse(line, "chybí kurz " + column.currency);
        const QString given = fields[column.field];
        if (given.trimmed().isEmpty())
            continue; // the currency was not quoted that day
        const auto rate = rateOf(given);
        if (!rate)
            refuse(line, "kurz " + column.currency + " „" + given + "“ není kladné číslo");
        rates.push_back({*day, column.currency, column.amount, *rate});
    }
}

} // namespace

std::vector<PublishedRate> readYearlyRates(const QByteArray& list) {
    std::vector<PublishedRate> rates;
    std::optional<std::vector<RateColumn>> columns;
    const QStringList lines = linesOf(list);
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        if (line.trimmed().isEmpty())
            continue;
        // Lines before the first header are ignored, as there are no columns yet. A later header
        // replaces the columns, and the days below it are read by the new ones.
        if (isHeader(line))
            columns = columnsOf(line, number);
        else if (columns)
            readDay(line, *columns, number, rates);
    }
    // A list with a header but no days passes and gives no rates.
    if (!columns)
        refuse(lines.size(), "soubor nemá záhlaví se sloupcem Datum");
    return rates;
}

std::vector<PublishedRate> readDailyRates(const QByteArray& list, int shift) {
    const QStringList lines = linesOf(list);
    // Only the first ten characters count as the day. An empty file still splits into one empty
    // line, so lines[0] exists and the list is refused for want of a date.
    const auto day = dayOf(lines[0].left(10));
    if (!day)
        refuse(1, "lístek nezačíná datem");
    std::vector<PublishedRate> rates;
    for (int number = 3; number <= lines.size() && !lines[number - 1].trimmed().isEmpty(); ++number) {
        const QStringList fields = lines[number - 1].split(u'|');
        if (fields.size() < 5)
            refuse(number, "řádek nemá pět sloupců");
        const auto amount = amountOf(fields[2]);
        const QString currency = fields[3].trimmed().toUpper();
        // Everything from the fifth field on is joined again, so a surplus column stays in the
        // rate's text and is not silently dropped.
        const auto rate = rateOf(fields.mid(4).join(u'|'));
        if (!amount || currency.isEmpty() || currency.size() > 3 || !rate)
            refuse(number, "množství, kód nebo kurz nelze přečíst");
        // With a shift of 1, a list of the 5th gives rates for the 6th.
        rates.push_back({*day + shift, currency, *amount, *rate});
    }
    return rates;
}

} // namespace tavelorn
