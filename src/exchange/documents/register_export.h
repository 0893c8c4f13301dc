#pragma once

#include <QString>

namespace tavelorn {

/// A register's export of one document (doklexp): the unit's exchange routine gets the number and, unless a
/// kind is given, the next number of the firm's exchange files.
void doklexp(const QString& document, const QString& kind);

} // namespace tavelorn
