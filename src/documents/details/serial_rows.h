#pragma once

// What the serial number window reads of the rows that it shows, for both halves of it.

#include "platform/values/decimal.h"
#include "platform/values/record.h"

namespace tavelorn::serial_rows {

/// The mark of a permitted row.
inline const QString permitted = "P";

inline Decimal decimalOf(const Record& row, const QString& name) {
    return row.has(name) ? row.value(name).as<Decimal>() : 0_d;
}

inline QString textOf(const Record& row, const QString& name) {
    return row.has(name) ? row.value(name).text().trimmed() : QString();
}

inline QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

inline Decimal signedQuantity(const Record& row) {
    return row.value("skstr").as<bool>() ? row.value("mnoz").as<Decimal>() : -row.value("mnoz").as<Decimal>();
}

inline bool isPermitted(const Record& row) {
    return row.has("urrez") && !row.value("urrez").text().trimmed().isEmpty();
}

inline bool isUndelivered(const Record& row) {
    return textOf(row, "cislozb").isEmpty();
}

} // namespace tavelorn::serial_rows
