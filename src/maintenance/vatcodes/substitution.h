#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tavelorn {

/// Pairs of an old VAT code and its new one, applied in order, each to the result of the one before.
using Substitutions = std::vector<std::pair<QString, QString>>;

/// Replaces the codes of a value that stand whole, bounded by the value's ends, commas, semicolons or blanks:
/// "T20,T10" may become "T21,T15", while "T50" and a folder "C:\EXPORT20\" keep their text.
QString replaceWholeCodes(const QString& value, const Substitutions& list);

} // namespace tavelorn
