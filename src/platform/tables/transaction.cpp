#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

int openOnShared = 0;

} // namespace

Transaction::Transaction(Database& database) : Transaction(database, {.patience = Database::patience()}) {}

Transaction::Transaction(Database& database, const TransactionOptions& options)
    : database_(database.shared_from_this()) {
    database.store().begin(options);
    openOnShared += database.isShared();
}

Transaction::~Transaction() {
    if (!open_)
        return;
    openOnShared -= database_->isShared();
    if (database_->isOpen()) // closing it has rolled back
        database_->store().rollback();
}

void Transaction::commit() {
    if (!std::exchange(open_, false))
        throw Error("Transakce už byla ukončena.");
    openOnShared -= database_->isShared();
    database_->store().commit();
}

bool Transaction::anyOpen() {
    return openOnShared > 0;
}

} // namespace tavelorn
