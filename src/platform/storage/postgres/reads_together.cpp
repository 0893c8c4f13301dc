// Several reads outside a transaction in one round trip, as the entry of a document line or the permit of
// an order asks for the rows of its items at once. In a transaction, or in a snapshot, the answers kept there
// serve them, so they are read one by one as read() does.

#include "platform/storage/postgres/postgres_store.h"

namespace tavelorn::postgres {

std::vector<std::vector<StoredRow>> PostgresStore::readTogether(const std::vector<TableRead>& reads) {
    if (reads.size() < 2 || keepsReads())
        return Store::readTogether(reads);
    checkTransactionAlive();
    try {
        std::vector<std::shared_ptr<StoredTable>> tables;
        std::vector<StoredTable::PreparedRead> prepared;
        std::vector<Connection::Statement> statements;
        for (const TableRead& read : reads) {
            tables.push_back(get(read.table));
            prepared.push_back(tables.back()->prepareRead(read.request, read.rowCount != nullptr));
            statements.push_back(prepared.back().statement);
        }
        const std::vector<Result> results =
            reconnecting([&] { return connection_->runTogether(statements); });
        std::vector<std::vector<StoredRow>> answers;
        for (std::size_t read = 0; read < reads.size(); ++read) {
            std::int64_t structure = 0;
            answers.push_back(tables[read]->rowsOf(prepared[read], results[read], structure, reads[read].rowCount));
            if (structure != knownStructure_)
                break;
        }
        if (answers.size() == reads.size())
            return answers;
    } catch (const StorageError&) {
        // Such as a table that another connection has dropped or altered meanwhile: read one by one, each
        // read finds the structure as it is now, or fails as it should.
    }
    catchUpStructure();
    return Store::readTogether(reads);
}

} // namespace tavelorn::postgres
