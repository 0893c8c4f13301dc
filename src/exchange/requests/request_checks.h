#pragma once

#include "platform/values/record.h"
#include "platform/values/value.h"

#include <QString>

namespace tavelorn {

class Database;

// A request-check file (".YKP") carries the quantities of the stock requests of a location to the other
// installation, which compares them with its own request items: fixed-width lines of 44 characters, the
// document (12), the item number (8), the quantity and the delivered quantity in thousandths (12 each).

/// The line of one request item under the document's number: its number at the other installation when it
/// has one, else its own.
QString requestCheckLine(const QString& document, const Record& item);

/// Writes the lines of the stock request items of the stock set whose location begins with `location`.
void writeRequestChecks(Database& firm, const QString& stockSet, const QString& location,
                        const QString& file);

/// Compares the file's lines with the request items of the stock set and writes KONPZIMP.TXT into the firm's
/// folder anew: its heading, then a line for every difference. False when the file cannot be read.
bool checkRequests(Database& firm, const QString& stockSet, const QString& file);

/// EXPKONTPZ(location, file): the default file is "ST" + location + month + day + ".YKP" in the user's
/// export folder.
bool EXPKONTPZ(const QString& location, const QString& file);
/// IMPKONTRPZ(file): a file dialog when no file is given or it is missing.
bool IMPKONTRPZ(const QString& file);

} // namespace tavelorn
