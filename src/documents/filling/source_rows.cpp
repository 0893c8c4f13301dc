#include "documents/filling/source_rows.h"

namespace tavelorn {

SourceRows::SourceRows(const Unit& unit, TableStem table, const QString& tag, Field<QString> key)
    : rows_(unit.open(table, tag)), key_(key) {}

const std::vector<Record>& SourceRows::of(const QString& itemKey) {
    const DocumentNumber document(itemKey.left(DocumentNumber::width));
    if (!documentsRead_.contains(document.text())) {
        // Noted as read once it is: a read ahead stops at the read.
        const std::vector<Record> rows = rows_.startingWith(document).records();
        documentsRead_.insert(document.text());
        for (const Record& row : rows)
            byItem_[row[key_]].push_back(row);
    }
    const auto found = byItem_.find(itemKey);
    return found == byItem_.end() ? none_ : found->second;
}

} // namespace tavelorn
