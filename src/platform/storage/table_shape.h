#pragma once

#include "platform/storage/key.h"
#include "platform/storage/table_definition.h"

namespace tavelorn {

/// A table's definition made ready for use. It never changes: altering the table makes a new one.
class TableShape {
public:
    /// Throws Error when the definition is unsound: a bad name, a name twice, a key that cannot be evaluated.
    /// Names are raised to upper case.
    static std::shared_ptr<const TableShape> of(TableDefinition definition);

    const TableDefinition& definition() const { return definition_; }
    const QString& name() const { return definition_.name; }
    const SharedStructure& structure() const { return structure_; }

    /// The index of a tag in the definition, or -1. The name may be in any case.
    int tagIndex(const QString& name) const;
    const KeyFormula& key(int tag) const { return keys_[tag]; }

    /// A blank row with the fields' defaults.
    Record newRecord() const;

private:
    explicit TableShape(TableDefinition definition);

    TableDefinition definition_;
    SharedStructure structure_;
    std::vector<KeyFormula> keys_;
    std::vector<std::pair<int, Formula>> defaults_; // by the index of the field
};

using SharedShape = std::shared_ptr<const TableShape>;

} // namespace tavelorn
