#pragma once

#include "platform/values/date.h"
#include "platform/values/record.h"

#include <QString>

#include <optional>

namespace tavelorn {

/// How the dated rows of a sample move into the month that a firm made from it starts with, so that a firm
/// made on any day finds its orders due over its own first month rather than a month of the sample's year.
///
/// A date moves by the months between the sample's month and the firm's; the last day of a month stays the
/// last day of its new month, and a day that the new month lacks becomes its last. In a text, a date written
/// out ("05.01.2026") moves the same way, and a year that stands alone (the project SPH2026, "za leden 2026")
/// by the years between the two months, so that codes named by their year stay those of the firm's year.
class SampleDateShift {
public:
    /// Moves nothing.
    SampleDateShift() = default;
    /// From the month that the sample's rows stand in to the firm's first month.
    SampleDateShift(Date sampleMonth, Date firmMonth);

    bool movesNothing() const { return months_ == 0 && years_ == 0; }

    Date moved(Date day) const;
    DateTime moved(DateTime moment) const;
    QString moved(const QString& text) const;
    /// Every date, date-time and text of the row.
    Record moved(Record row) const;

private:
    int months_ = 0;
    int years_ = 0;
};

/// The row of MAIN\SYVZORY that offers the template folder, if any does.
std::optional<Record> offeringOf(const QString& rowsFolder);

/// MESIC of that row: the first day of the month that the folder's dated rows stand in. Empty for a folder
/// that nothing offers, or whose rows are of no month, such as the empty template's.
Date sampleMonthOf(const QString& rowsFolder);

} // namespace tavelorn
