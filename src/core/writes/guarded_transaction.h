#pragma once

#include "platform/tables/transaction.h"

namespace tavelorn {

/// When a commit must have reached the disk. Waiting for that costs more than writing a row does.
enum class OnDisk {
    AtCommit,
    Later, ///< by the time that waitForDisk() returns; a power cut before that may undo it, whole
};

/// Returns when all that this process has committed to the database is on the disk.
void waitForDisk(Database& database);

/// The transaction that documents and code lists are written in. It rolls back unless it is committed:
///
///     GuardedTransaction transaction(unit.firm());
///     MainIns(headers, header, context);
///     transaction.commit();
///
/// While it holds the open firm's write lock, the firm's row shows who is writing, in the stamp DATAZAMEK.
class GuardedTransaction {
public:
    /// Waits for its turn for at most `yk_max_tran`, and then throws.
    explicit GuardedTransaction(Database& database, OnDisk onDisk = OnDisk::AtCommit);
    ~GuardedTransaction();

    void commit();
    /// Runs `undo` when this transaction ends without a commit, or with one that fails: what the caller has
    /// learnt of the rows written in it goes with them. The last one given runs first; none may throw.
    void onRollback(std::function<void()> undo);

private:
    void clearStamp();

    std::optional<Transaction> transaction_;
    bool stamped_ = false;
    bool committed_ = false;
    std::vector<std::function<void()>> undos_;
};

/// Begins a guarded transaction on the open firm, for an administrator's functions, which have no scopes.
void START_TRAN();
/// Commits the latest of those, or rolls it back.
void STOP_TRAN(bool rollBack);
/// Rolls back all that are open.
void abandonStartedTransactions();
/// Runs an administrator's function. What it begins and leaves open is rolled back, and that is a failure.
/// One left open by anything else meets the same end as soon as the program is idle.
void runClosingTransactions(const std::function<void()>& function);

} // namespace tavelorn
