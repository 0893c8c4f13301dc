/*
 * Copies a table definition under a new name, raised to upper case.
 */
#include "platform/storage/table_definition.h"

namespace tavelorn {

TableDefinition TableDefinition::named(const QString& newName) const {
    TableDefinition copy = *this;
    copy.name = upper(newName);
    return copy;
}

} // namespace tavelorn
