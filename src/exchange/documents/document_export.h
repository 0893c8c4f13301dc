#pragma once

#include "platform/values/document_number.h"
#include "platform/values/value.h"

#include <QString>

namespace tavelorn {

class Database;
class Layouts;
class Unit;

/// What one export writes and where.
struct ExportRequest {
    /// Only this document; empty for every changed document of every exporting unit.
    DocumentNumber document;
    /// The exchange file; a named file is appended to. Empty for a new numbered file in the export folder.
    QString file;
    bool withoutFrame = false;
    /// The rows of the code lists of SYEXCI00 that changed, after the documents.
    bool withCodeLists = false;
    /// Only the documents whose headers meet it; empty for all.
    QString condition;
};

struct ExportResult {
    QString file;                    ///< empty when no folder was chosen
    QList<DocumentNumber> documents; ///< in the order written
    QList<DocumentNumber> refused;   ///< a value did not fit its field
};

/// Writes the documents that changed since their last export, or the one asked for, into an exchange file and
/// logs each in SYEIST. A document with a number too wide for its field is refused with a message and is not
/// logged, so it goes again once the layout is wider.
ExportResult exportDocuments(Database& firm, const ExportRequest& request);

/// The menu's form: EXPORT(document, file, no header, with code lists). Tells the user where the file is.
bool EXPORT(const QString& document, const QString& file, const Value& withoutFrame, bool withCodeLists);

/// Writes the lines of one document of the unit, as the unit's layouts carry them; nothing when the unit
/// has no header layout. Throws FieldTooWide.
QStringList documentLines(const Unit& unit, const Layouts& layouts, const DocumentNumber& document);

/// The stock price of a unit of a request item, for the layouts of request items: the first delivery that
/// drew on it, else its own unit price. The unit is the one being exported.
Decimal EXPSKCENA(const QString& itemKey);

/// Raises the firm's counter of exchange files, 0 after 999, and answers it; two users never get the same.
int advanceExportCounter();
/// The next numbered file of the firm's exports in the folder: "E" + firm code + "-" + counter + ".EXP".
QString nextExportFile(const QString& folder);
/// The folder of the firm's exports: the main export setting's, else the user's, else one the user chooses.
/// Nothing when the user chooses none.
std::optional<QString> exportFolder(Database& firm);
/// Offers to mail the file to the address of the main export setting, when this installation can send mail;
/// the subject is `subjectBegins` and the file's name.
void offerMail(Database& firm, const QString& file, const QString& subjectBegins);

} // namespace tavelorn
