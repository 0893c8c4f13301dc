#pragma once

#include "exchange/documents/import_run.h"

namespace tavelorn {

/// Appends the rows of the code lists of SYEXCI00 that changed since their last export to the file, and marks
/// them exported today. A list without DATEXP sends every row. Throws FieldTooWide before anything is
/// written.
void exportCodeLists(Database& firm, const Layouts& layouts, const QString& file);

/// The setting of SYEXCI00 whose rows have this layout code; nothing when none has it.
std::optional<Record> codeListSetting(Database& firm, const QString& code);

/// Reads the code-list rows that begin with `line` into the list of the setting (ZPRACUJCISLBLOK): a row
/// whose key matches a present row changes only the fields that the layout carries, and is sent on by the
/// next export. Answers the first line after the block.
QString ZPRACUJCISLBLOK(ImportRun& run, const Record& setting, const QString& line, BodyLines& lines);

} // namespace tavelorn
