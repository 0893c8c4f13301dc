#pragma once

#include "platform/values/value.h"

#include <QString>

namespace tavelorn {

class Unit;

// A request document goes to an outside ordering system as a file of quoted fields parted by commas, in
// code page 852: a header line of the firm and the document, an empty line, then a line for every stock
// item with a quantity on one of its levels, each followed by the lines of its components.

/// The results of eximnavi beside 0, which is done, or nothing to do.
enum class RequestExportRefusal {
    NoDocument = 1,
    NoModule = 2,
    NoUnit = 3,
    NoHeader = 4,
    NoRequestItem = 5,
};

/// "O" + the firm's exchange code + "-" + the export number in three digits + "." + the extension.
QString requestFileName(const QString& firmCode, int exportNumber, const QString& extension);

/// Writes the request file of the document into the folder and logs each written item in SYEIST of the
/// unit's document set (ExpPozad). Answers the file's path.
QString ExpPozad(const Unit& unit, const QString& document, int exportNumber, const QString& folder,
                 const QString& extension);

/// eximnavi(document, export number): checks the document, asks before exporting it again, and writes the
/// file into the user's export folder; 0 when written, declined or without an export number, else a
/// RequestExportRefusal.
int eximnavi(const QString& document, const Value& exportNumber);

/// The menu's form: asks for the document and the export number and tells why a document cannot go.
void EXPPOZADAVKU();

/// The export of prices has no effect.
bool EXPCENY(const QString& file);

} // namespace tavelorn
