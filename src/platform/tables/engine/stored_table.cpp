#include "platform/tables/engine/stored_table.h"

namespace tavelorn {

SharedShape StoredTable::shape() {
    if (SharedShape shape = store().shape(name_))
        return shape;
    throw StorageError(StorageError::Reason::NoTable,
                       QString("Tabulka %1%2 neexistuje.").arg(database_->folder(), name_));
}

} // namespace tavelorn
