#pragma once

#include <QString>

namespace tavelorn {

class Unit;

namespace wirecode {

/// Where a wire code must go: the field's name for the user, and its width.
struct CodeTarget {
    QString field;
    int width = 0;
};

/// The stock code KOD of the unit's item list: 20 characters in a wire works' firm, 15 in any other.
CodeTarget stockCode(const Unit& unit);
/// The statements' input and output codes IKOD and OKOD.
CodeTarget statementCode();

/// Whether the code fits its target. A code that does not is never cut: the user is told the code and the
/// field (QVT 200), and the caller writes nothing.
bool fitsOrTell(const QString& code, const CodeTarget& target);

} // namespace wirecode
} // namespace tavelorn
