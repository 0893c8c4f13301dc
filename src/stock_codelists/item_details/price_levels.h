#pragma once

#include "platform/values/record.h"

namespace tavelorn {

// Price and discount rows have a field for each price level: CENA1 to CENAK and SLEVA1 to SLEVAK. Every table
// has the first eight; a firm may give its tables more.

/// The field of a level: fieldOfLevel("CENA", u'3') is "CENA3".
QString fieldOfLevel(const QString& stem, QChar level);

/// The levels that a row has fields for: the first eight, or all when it has any beyond them.
QStringView levelsOf(const Record& row, const QString& stem);

} // namespace tavelorn
