/*
 * Ties a store's begin, commit and rollback to an object's lifetime, and counts the transactions
 * open on shared databases. Postponed work waits in one list until that count is zero; commit(),
 * the destructor and afterwards() each try to run it.
 */
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

int openOnShared = 0;
std::vector<std::function<void()>> postponed;

void runPostponed() noexcept {
    if (openOnShared > 0)
        return;
    // The list is taken out first, so work that calls afterwards() again adds to a fresh list, not
    // the one being walked.
    for (const auto& work : std::exchange(postponed, {}))
        work();
}

} // namespace

Transaction::Transaction(Database& database) : Transaction(database, {.patience = Database::patience()}) {}

Transaction::Transaction(Database& database, const TransactionOptions& options)
    : database_(database.shared_from_this()) {
    database.store().begin(options);
    openOnShared += database.isShared();
}

Transaction::~Transaction() {
    if (open_) {
        openOnShared -= database_->isShared();
        if (database_->isOpen()) // closing it has rolled back
            database_->store().rollback();
    }
    runPostponed();
}

void Transaction::commit() {
    if (!std::exchange(open_, false))
        throw Error("Transakce už byla ukončena.");
    // Lowered before the store commits, so a commit that throws does not leave the count too high.
    openOnShared -= database_->isShared();
    database_->store().commit();
    runPostponed();
}

void Transaction::afterwards(std::function<void()> work) {
    postponed.push_back(std::move(work));
    runPostponed();
}

bool Transaction::anyOpen() {
    return openOnShared > 0;
}

} // namespace tavelorn
