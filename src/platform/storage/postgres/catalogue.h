#pragma once

#include "platform/storage/postgres/connection.h"

// The catalogue of a store on the server: "catalogue$store", "catalogue$tables" and "catalogue$retired" in
// the store's schema. A definition is kept as text, its fields and tags as JSON arrays.

namespace tavelorn::postgres {

inline constexpr int formatVersion = 1;

/// Makes the schema and its catalogue.
QString installSql(const QString& schema);

QString fieldsText(const TableDefinition& definition);
QString tagsText(const TableDefinition& definition);
/// Null when the text is not one that fieldsText() and tagsText() write.
std::optional<TableDefinition> definitionFrom(const QString& name, bool free, const QString& fields,
                                              const QString& tags);

} // namespace tavelorn::postgres
