#include "rules/cancelling.h"

#include "core/writes/row_writes.h"
#include "handles/header_fields.h"
#include "handles/row_marks.h"

namespace tavelorn {

bool isCancelled(const Record& row) {
    if (row.has(row_marks::zruseno))
        return row[row_marks::zruseno];
    if (!row.has(header_fields::doklad))
        return false;
    const QString module = row[header_fields::doklad].module();
    return module != upper(module);
}

void markCancelled(Record& row, std::initializer_list<FieldHandle> keys) {
    row.set(row_marks::zruseno, true);
    for (FieldHandle key : keys) {
        if (row.has(key))
            row.setValue(key.name(), lower(row.padded(key)));
    }
    stampChanged(row);
}

} // namespace tavelorn
