#pragma once

#include "platform/files/dbf_tables.h"
#include "platform/values/record.h"
#include "platform/values/structure.h"

#include <QStringList>

#include <optional>

namespace tavelorn {

class Database;
struct FrameKind;

// The files of a change journal's exchange: the staging folders, the framed archive that carries them, and
// the table files inside it, which hold journal rows and copies of the changed rows.

/// The staging folder of one kind ("DEEXP", "DEIMP") for the session's user in the firm's data folder, made
/// when missing, so that two firms or two users never mix their rows.
QString stagingFolder(Database& firm, const QString& kind);

/// Packs every file of the folder, except backups, into a firm archive framed as `kind` and writes it to
/// `target`. False, after the message that says why, when it cannot; the folder is then left as it was.
bool packFramed(const QString& folder, const QString& target, const QString& kind);

/// Why an archive was not unpacked.
enum class Unpacked { Whole, NotOfKind, Damaged, Unsafe };

/// Empties the folder and unpacks into it the archive that follows a frame of `kind`. A file whose frame is
/// wrong, whose archive is cut off or damaged, or one entry of which is not a plain table file, leaves the
/// folder empty.
Unpacked unpackFramed(const QString& file, const QString& kind, const QString& folder);

/// A table file whose fields are those of the structure, memo fields aside; a date and time is carried as
/// text, since the file's date has no time.
DbfTable tableLike(const Structure& structure);
/// The row's values in the fields of the file.
std::vector<Value> rowValues(const DbfTable& file, const Record& row);
/// Takes a received row's values into `row`, field by field by name; fields that the file lacks, or that do
/// not read in the row's type, keep their values. `skipped` names fields that are not taken.
void takeValues(Record& row, const DbfTable& file, const std::vector<Value>& values,
                const QStringList& skipped = {});

/// The table file in the folder, or an empty one like `model` when there is none yet.
DbfTable readOrStart(const QString& path, const DbfTable& model);
/// Writes a table file in code page 1250.
void writeTable(const QString& path, const DbfTable& table);

} // namespace tavelorn
