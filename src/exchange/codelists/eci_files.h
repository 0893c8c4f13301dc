#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace tavelorn {

class Database;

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
/// that the block lacks keep their local values. False when the file is refused.
bool readCodeLists(Database& firm, const QByteArray& file);

} // namespace tavelorn
