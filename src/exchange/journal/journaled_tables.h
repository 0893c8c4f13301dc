#pragma once

#include "platform/values/record.h"

#include <QStringList>

namespace tavelorn {

class Cursor;

/// A table whose changes travel to the firm's other installations, and the key that finds its rows at both
/// ends. Only keys that are the same at both ends are journaled: document numbers, the item keys that begin
/// with them, the keys that carry the installation's mark, and the natural keys of the code lists. A table
/// known only by its record number is not, since two installations number their records each for itself.
struct JournaledTable {
    QString stem;          ///< "SKPZHB"
    QString tag;           ///< the tag that finds a row by the key
    QStringList keyFields; ///< the fields of the key, in its order
};

/// The journaled table that a file name with its set number names ("SKPZHB01"), or null.
const JournaledTable* journaledTable(const QString& soubor);
/// All of them, in the order in which their rows are best applied: headers before their items.
const std::vector<JournaledTable>& journaledTables();

/// The row's key as the journal holds it: each field filled to its width, one after another.
QString journalKey(const JournaledTable& table, const Record& row);
/// Puts the cursor, in the table's key order, on the row with that key; false when there is none.
bool seekJournalKey(Cursor& rows, const JournaledTable& table, const QString& idvety);

/// Whether a received file name is one that an archive of the journal may hold: a plain table file, letters,
/// digits and "_" and at most ten of them, then ".DBF".
bool isPlainTableFile(const QString& name);

} // namespace tavelorn
