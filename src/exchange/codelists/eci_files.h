#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavelorn {

class Database;
class Record;
struct DbfTable;

/// One table of a code-list exchange file: its name at the sender and its table file.
struct EciBlock {
    QString name; ///< the sender's table, ten characters as stored
    QByteArray table;
};

/// The blocks of a file, after its frame when it has one. Nothing when a frame is wrong or a block's length
/// is not a number or runs past the end: a cut file is refused whole.
std::optional<std::vector<EciBlock>> eciBlocks(const QByteArray& file);

/// The exchange file of every code list that the settings export, framed unless `withoutFrame`, appended to
/// the file given. Rows taken by the modes of new or changed rows are marked as sent.
void writeCodeLists(Database& firm, const QString& file, bool withoutFrame);

/// Merges every block that a setting of this installation names, matching rows by its key formula. Fields
/// that the block lacks keep their local values. A row that the user may not add or change, as the list's
/// buttons would not let them, is left and named in `left` ("SKCISL01 A1: why"). False when the file is
/// refused.
bool readCodeLists(Database& firm, const QByteArray& file, QStringList* left = nullptr);

/// The table file of a code list that goes with a change journal: the rows that the setting's journal mode
/// takes, in its fields, in code page 852. The modes of new or changed rows append to a file that a stopped
/// export left, and mark the rows they take as sent; any other mode replaces the file.
void writeJournalCodeList(Database& firm, const Record& setting, const QString& path);
/// Merges a code list that came with a change journal under the sender's name, by the key of the setting
/// whose IMPORT names it. The rows count as sent yesterday, so that the next export of changed rows does
/// not send them back. Rows that the user may not write are left and named in `left`, as by readCodeLists.
/// False when no setting names it.
bool mergeReceivedCodeList(Database& firm, const QString& name, const DbfTable& received,
                           QStringList* left = nullptr);

} // namespace tavelorn
