#pragma once

#include <QString>

namespace tavelorn {

/// A compact identifier of this moment: eight characters for the date and the milliseconds of the day.
QString JEDINE();
/// Such an identifier as sixteen digits, which sort in the order of time.
QString CASJEDINE(const QString& identifier);

} // namespace tavelorn
