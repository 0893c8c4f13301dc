#pragma once

#include <QString>

namespace tavelorn {

/// Lets the user choose a file, and runs a command that finds its full path in `_impsoubor`.
void IMPCISL(const QString& prompt, const QString& action);

/// Lets the user import rows into a table of the firm: "SKCISL01".
void SYSIMPCISL(const QString& table, const QString& tag);

/// Lets the user fill the items of the document window of this public name from the parts of a chosen code.
void IMPROZKLKOD(const QString& documentWindow);

} // namespace tavelorn
