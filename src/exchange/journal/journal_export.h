#pragma once

#include <QString>

namespace tavelorn {

class Database;

struct JournalExport {
    /// The file's full path without ".EXD"; empty for a numbered file in the firm's export folder.
    QString file;
    /// The code lists of SYEXCI00 that have a journal mode go too.
    bool withCodeLists = false;
};

struct JournalExportResult {
    QString file; ///< empty when no folder was chosen or the firm keeps no journal
    int entries = 0;
    bool packed = false;
};

/// Packs the journal entries not sent yet, with a copy of each changed row as it is now, into an .EXD file,
/// and marks them sent in this export's batch. A row changed several times goes once. A run that stops
/// before the file is packed leaves its copies in the staging folder, and the next export takes them along.
JournalExportResult exportJournal(Database& firm, const JournalExport& request);

/// The menu's form: EXPDENIK(file, with code lists). Tells the user where the file is and offers to mail it.
void EXPDENIK(const QString& file, bool withCodeLists);

} // namespace tavelorn
