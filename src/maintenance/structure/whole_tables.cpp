/*
 * Provides the lock on a whole database and the copying of a table's rows between databases.
 */
#include "maintenance/structure/whole_tables.h"

#include "platform/tables/transaction.h"

namespace tavelorn {

Lock useExclusively(Database& database) {
    Lock alone = Lock::database(database);
    if (!alone)
        throw Error("S daty v adresáři " + database.folder() + " právě pracuje jiný uživatel.");
    return alone;
}

void appendAllRows(Database& from, const QString& table, Database& to) {
    Transaction transaction(to);
    Cursor source = from.open(table);
    // Rows start from the target's blank one, so fields that the source lacks keep its values.
    const Record blank = to.open(table).newRecord();
    for (const Record& row : source.showDeleted().all())
        to.store().append(table, Record(blank).copyFrom(row), source.isDeleted());
    transaction.commit();
}

} // namespace tavelorn
