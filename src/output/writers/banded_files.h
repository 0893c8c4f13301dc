#pragma once

#include "platform/report/banded/banded.h"

namespace tavelorn {

/// The name of a file that a writer makes: with the extension when the name has no dot or what follows its
/// last dot is longer than four characters, as in "soubor" or "zaloha.cervenec".
QString withOutputExtension(const QString& name, const QString& extension);

/// Writes the layout file over the selected alias into an RTF file, showing how far it has got, and says
/// "Hotovo" at the end. A file that cannot be made is told to the user, and gives false.
bool writeRtfFile(const QString& layout, const QString& file, const report::DataScope& scope);
/// The same as an HTML page; `plain` writes values bare, for values that are markup.
bool writeHtmlFile(const QString& layout, const QString& file, const report::DataScope& scope,
                   bool plain = false);

/// `rtftisk` and `htmltisk`, for formulas: the layout (".FRX" added), the scope clause, the file (asked for
/// when empty; a cancelled dialog writes nothing) and, for HTML, plain mode when not empty.
void rtftisk(const QString& inreport, const QString& infor, const QString& injmeno);
void htmltisk(const QString& inreport, const QString& infor, const QString& injmeno, const Value& inbezspan);

} // namespace tavelorn
