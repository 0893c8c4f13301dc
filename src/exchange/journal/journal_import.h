#pragma once

#include <QString>

namespace tavelorn {

class Database;

struct JournalImport {
    QString file;           ///< the .EXD file; asked for when empty or missing
    QString log;            ///< the log; empty for IMPLOG.TXT in the firm's data folder
    bool confirm = false;   ///< writes the .EXR confirmation beside the file
    bool testStock = false; ///< runs the consistency tests, with repair, on what was applied
};

struct JournalImportResult {
    int applied = 0;
    int conflicts = 0;    ///< rows changed here too since the last export, logged and kept as they are
    int forbidden = 0;    ///< rows that the user may not write, logged and kept as they are
    bool refused = false; ///< the file was refused, or its sequence broken
    QString confirmation; ///< the .EXR written, or empty
};

/// Applies a change journal of another installation of the firm: each received row is written over the row
/// of the same key, in the replica mode of the rules and out of the journal, so that it never goes back. A
/// row changed here since this installation's last export is logged as a conflict and kept, and so is a row
/// that the user may not write, as the windows would not let them (the rights of a document's unit, or of a
/// code list). A file that
/// comes after a batch that this installation has not applied, or before one that it has, is refused; so is
/// one that holds anything but plain table files or names a table that this installation does not journal.
JournalImportResult importJournal(Database& firm, const JournalImport& request);

/// The menu's form: IMPDENIK(file, log, confirm, test stock).
void IMPDENIK(const QString& file, const QString& log, bool confirm, bool testStock);

/// Reads a confirmation (.EXR) and marks the entries it confirms, of those this installation sent, as
/// delivered. Answers how many it marked.
int importConfirmation(Database& firm, const QString& file);
/// The menu's form: IMPPOTVRZENI(file), the file asked for when empty or missing.
void IMPPOTVRZENI(const QString& file);

} // namespace tavelorn
