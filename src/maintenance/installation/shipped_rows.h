#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// The rows that the program ships for one table, as data/README.md describes them.
struct ShippedRows {
    /// The fields that tell one row from another.
    QStringList key;
    std::vector<Record> rows;

    /// What tells `row` from the others; it may be a row of the installed table too.
    QString identityOf(const Record& row) const;
};

/// Reads <stem>.toml and <stem>/*.toml of a folder, filling copies of `newRow`. Throws Error with the file
/// and line of a fault.
ShippedRows readShippedRows(const QString& folder, const QString& stem, const Record& newRow);

} // namespace tavelorn
