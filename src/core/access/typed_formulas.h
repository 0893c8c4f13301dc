#pragma once

#include <QString>

namespace tavelorn {

/// Whether a formula that the user types for data may read this table through its alias: a code list
/// whose window they may open, to look at its rows or to edit them.
bool mayReadInTypedFormula(const QString& table);

/// Whether the user may use this formula, typed for data; when not, they are told through Chyba what in it
/// they may not use. Text that cannot be read is accepted here: it fails where it is evaluated.
bool acceptsTypedFormula(const QString& text);

} // namespace tavelorn
