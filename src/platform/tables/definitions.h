#pragma once

#include "platform/storage/table_definition.h"
#include "platform/values/field.h"

#include <QHash>

namespace tavelorn {

/// What a definition file says of a field beyond what the catalogue keeps.
struct FieldNotes {
    QString comment;
    bool isDocumentNumber = false;
    /// A password, its hash or a sealed secret, which no file written for others carries.
    bool secret = false;
};

/// A file of data/tables/, with the fields and tags of the groups that it includes.
struct TableTemplate {
    QString stem; ///< the file's name in upper case
    TableHome home = TableHome::None;
    /// Of the firm's shared-tables folder, under its bare name; its home is then None, as for the program
    /// every such table is one of no set.
    bool shared = false;
    QString about;
    TableDefinition definition;       ///< named by the bare stem
    QHash<QString, FieldNotes> notes; ///< by field name
};

// Both read a folder laid out as data/tables/README.md describes, in the order of the file names. A fault in
// a file throws Error with the file and the line.

std::vector<TableTemplate> readTableTemplates(const QString& folder);
/// The files of the folder's groups/; they have no home.
std::vector<TableTemplate> readFieldGroups(const QString& folder);

} // namespace tavelorn
