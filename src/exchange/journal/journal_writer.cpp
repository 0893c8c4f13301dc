/*
 * Turns the write of a row into a journal entry that holds the table's name and the row's key, but
 * none of its values.
 */
#include "exchange/journal/journal_writer.h"

#include "core/context/settings.h"
#include "core/writes/write_context.h"
#include "exchange/journal/journaled_tables.h"
#include "handles/sydeni.h"
#include "platform/tables/database.h"

namespace tavelorn {

void journalChange(const RowWrite& write) {
    const JournaledTable* table = journaledTable(write.table);
    if (!table || write.context<WriteContext>().upd_db_denik)
        return;
    // A write that carries no new row is journaled under the key of the old one.
    const Record* changed = write.row ? write.row : write.old;
    const QString journal = sydeni::table.inSet("00");
    if (!changed || installationMark().isEmpty() || !write.database.has(journal))
        return;
    write.database.open(journal).insert(
        {{sydeni::soubor, write.table}, {sydeni::idvety, journalKey(*table, *changed)}}, asSupplied());
}

} // namespace tavelorn
