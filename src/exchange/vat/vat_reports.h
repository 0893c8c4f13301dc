#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelorn {

class Database;
class Date;

// A VAT report travels between two installations of one ledger as the ledger lines that it covers: an
// ".EPH" file, framed as "EH", whose body is a firm archive of one DBF table, UCKOHB + set + ".DBF", with
// every field of those lines and one more, EXDOKLAD, the number of the line's document at the installation
// that sent it here, when it came from one.

/// The name of the file of a report dated so: "HDPH" + month + year in two digits each + ".EPH".
QString vatReportFileName(const Date& reportDate);

/// The framed file of the lines of the set whose open item is the report and whose own document is
/// another; nothing when the set has no such report. Throws Error with the text for the user when the table
/// or its archive cannot be made.
std::optional<QByteArray> vatReportFile(Database& firm, const QString& report, const QString& set);

/// Marks the local copies of the file's lines in the set as covered by the report, splitting a live line
/// whose amounts differ. False, with nothing changed, when the file is not a whole VAT report file.
bool applyVatReport(Database& firm, const QByteArray& file, const QString& set);

/// The menu's form, EXPHLDPH(report, set): asks for the report's number when none is given, writes the
/// file into the export folder and offers to mail it.
void EXPHLDPH(const QString& report, const QString& set);
/// IMPHLDPH(file, set): a file dialog when no file is given or it is missing.
void IMPHLDPH(const QString& file, const QString& set);

} // namespace tavelorn
