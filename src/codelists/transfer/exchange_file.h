#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

// The exchange file of a code list: a DBF table in code page 852 with chosen fields of the list, and its FPT
// file when a memo field is among them. Other installations read it, so its layout stays as it is.

/// The fields of a code list that an exchange file may hold, in the table's order: all but who made and
/// changed a row, its edit lock, its number, the day of its last exchange export, and its secrets.
std::vector<FieldDefinition> exchangedFields(const Cursor& table);

/// Writes the rows into the file, with those fields but the secrets among them; only the rows changed since
/// their last exchange export when `onlyChanged`. Throws Error when the file cannot be written.
void writeExchangeFile(const QString& path, Cursor& rows, std::vector<FieldDefinition> fields,
                       bool onlyChanged);

/// The rows of a DBF file and its FPT file, as records of the file's own fields.
struct ExchangeRows {
    SharedStructure structure;
    std::vector<Record> rows;
    std::vector<bool> deleted;
};

/// Throws Error when the file cannot be read or is no DBF table.
ExchangeRows readExchangeFile(const QString& path);

} // namespace tavelorn
