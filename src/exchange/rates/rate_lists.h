#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QByteArray>

#include <vector>

namespace tavelorn {

// The national bank's published rate lists, read into rates without touching any table, so that a list can be
// refused whole before anything is written. They know only values, and are fuzzed alone.

/// The middle rate of a currency on a day, for `amount` units of it.
struct PublishedRate {
    Date day;
    QString currency;
    int amount = 1;
    Decimal rate;

    bool operator==(const PublishedRate&) const = default;
};

/// The yearly list: header lines "Datum|1 EUR|100 JPY|…" that map the columns of the data lines after them,
/// and data lines "02.01.2026|24,320|15,437|…". What comes before the first header (an HTTP answer's status
/// line and headers) is passed over. Throws Error naming the line when a header or data line after the first
/// header cannot be read, or when there is no header at all.
std::vector<PublishedRate> readYearlyRates(const QByteArray& list);

/// The daily list: its day in the first ten characters of line 1 (moved by `shift` days), column titles on
/// line 2, then "country|name|amount|code|rate" up to the first empty line. Throws Error naming the line when
/// one cannot be read.
std::vector<PublishedRate> readDailyRates(const QByteArray& list, int shift = 0);

} // namespace tavelorn
