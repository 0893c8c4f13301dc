#pragma once

#include <QString>

namespace tavelorn {

// For formulas kept in data, such as keys and filters, that are to be used in a query or on a record.

/// Puts `alias`, an open table or a record, before the bare names of its fields: "DOKLAD+STR(PORADI,3)"
/// becomes "h.DOKLAD+STR(h.PORADI,3)". The operand after a closing "=" stays bare.
QString VLOZALIAS(const QString& expression, const QString& alias);

/// The names that a key sorts by, as far as the selected table or the variables have them: "DOKLAD,PORADI".
QString VRATSQLORDER(const QString& key);

} // namespace tavelorn
