#pragma once

#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"

#include <QStringList>

namespace tavelorn {

/// A report's result under its alias, a row a line: the values of the fields asked for, separated by
/// blanks or by the separator given, numbers as they are stored and dates as the user reads them.
inline QStringList workAreaRows(const QString& alias, const QStringList& fields, QChar separator = u' ') {
    QStringList all;
    Cursor rows = workAreas::get(alias).clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        QStringList values;
        for (const QString& field : fields) {
            const Value value = rows.record().value(field);
            values << (value.is(ValueType::Number) ? value.as<Decimal>().toString()
                       : value.is(ValueType::Date) ? czech::date(value.as<Date>())
                                                   : value.text().trimmed());
        }
        all << values.join(separator);
    }
    return all;
}

} // namespace tavelorn
