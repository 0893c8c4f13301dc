#include "maintenance/firms/sample_dates.h"

#include "core/context/unit.h"
#include "handles/syvzory.h"
#include "maintenance/firms/data_folders.h"
#include "platform/files/paths.h"

#include <QRegularExpression>

namespace tavelorn {

SampleDateShift::SampleDateShift(Date sampleMonth, Date firmMonth)
    : months_(sampleMonth.isEmpty() || firmMonth.isEmpty()
                  ? 0
                  : (firmMonth.year() - sampleMonth.year()) * 12 + firmMonth.month() - sampleMonth.month()),
      years_(sampleMonth.isEmpty() || firmMonth.isEmpty() ? 0 : firmMonth.year() - sampleMonth.year()) {}

Date SampleDateShift::moved(Date day) const {
    if (day.isEmpty() || months_ == 0)
        return day;
    const Date month = day.firstOfMonth().addMonths(months_);
    return day == day.lastOfMonth() ? month.lastOfMonth() : day.addMonths(months_);
}

DateTime SampleDateShift::moved(DateTime moment) const {
    if (moment.isEmpty() || months_ == 0)
        return moment;
    return DateTime(moved(moment.date()), moment.hour(), moment.minute(), moment.second());
}

QString SampleDateShift::moved(const QString& text) const {
    // A date written out, or else a year of this or the last century between other characters than digits.
    static const QRegularExpression dated(R"((?<!\d)(?:(\d{1,2})\.(\d{1,2})\.)?((?:19|20)\d\d)(?!\d))");
    if (movesNothing() || !text.contains(dated))
        return text;
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& found : dated.globalMatch(text)) {
        result += text.mid(from, found.capturedStart() - from);
        from = found.capturedEnd();
        const int year = found.captured(3).toInt();
        const Date day =
            found.hasCaptured(1) ? Date(year, found.captured(2).toInt(), found.captured(1).toInt()) : Date();
        if (found.hasCaptured(1) && day.isEmpty()) {
            result += found.captured(); // no day of the calendar, so not a date
            continue;
        }
        if (!found.hasCaptured(1)) {
            result += QString::number(year + years_);
            continue;
        }
        const Date now = moved(day);
        const auto part = [&](int number, const QString& given) {
            return QString::number(number).rightJustified(given.size(), u'0');
        };
        result += part(now.day(), found.captured(1)) + u'.' + part(now.month(), found.captured(2)) + u'.' +
                  QString::number(now.year());
    }
    return result + text.mid(from);
}

Record SampleDateShift::moved(Record row) const {
    if (movesNothing())
        return row;
    const Structure& fields = row.structure();
    for (int index = 0; index < fields.size(); ++index) {
        const Value& value = row.at(index);
        switch (fields[index].type) {
        case FieldType::Date: row.setAt(index, moved(value.date())); break;
        case FieldType::DateTime: row.setAt(index, moved(value.dateTime())); break;
        case FieldType::Text:
        case FieldType::Memo:
            if (QString text = moved(value.text()); text != value.text())
                row.setAt(index, std::move(text));
            break;
        default: break;
        }
    }
    return row;
}

std::optional<Record> offeringOf(const QString& rowsFolder) {
    if (rowsFolder.isEmpty() || !tableExists("MAIN\\SYVZORY"))
        return std::nullopt;
    for (const Record& offered : openTable(syvzory::table).all()) {
        const QString path = offered[syvzory::cesta].trimmed();
        if (isSameFolder(asFolder(path.startsWith(u'\\') ? path.mid(1) : path), rowsFolder))
            return offered;
    }
    return std::nullopt;
}

Date sampleMonthOf(const QString& rowsFolder) {
    const std::optional<Record> offered = offeringOf(rowsFolder);
    return offered ? Date((*offered)[syvzory::mesic]).firstOfMonth() : Date();
}

} // namespace tavelorn
