#pragma once

#include "platform/values/structure.h"

namespace tavelorn {

enum class TagKind : char {
    Primary = 'P',   ///< no two live rows share a key; a table has at most one
    Candidate = 'C', ///< no two live rows share a key
    Regular = 'O',
};

struct TagDefinition {
    QString name; ///< upper case
    QString key;  ///< a formula over the row's fields
    TagKind kind = TagKind::Regular;

    bool isUnique() const { return kind != TagKind::Regular; }
    bool operator==(const TagDefinition&) const = default;
};

/// What the catalogue says of a table.
struct TableDefinition {
    /// Upper case, with an extension only when that is not .DBF: "SKCISL01", "_A81K2P0.UDF".
    QString name;
    std::vector<FieldDefinition> fields;
    std::vector<TagDefinition> tags;
    /// A free table lies in the folder but outside its database: no rules run on it.
    bool free = false;

    /// The same table under another name.
    TableDefinition named(const QString& newName) const;

    bool operator==(const TableDefinition&) const = default;
};

} // namespace tavelorn
