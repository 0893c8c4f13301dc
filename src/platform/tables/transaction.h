#pragma once

#include "platform/tables/database.h"

namespace tavelorn {

/// Makes the writes to one database happen together or not at all. It rolls back unless it is committed, and
/// may stand inside another one. Nothing may wait for the user while one is open.
class Transaction {
public:
    /// Waits for the database's one writer. Throws StorageError when the patience runs out.
    explicit Transaction(Database& database);
    Transaction(Database& database, const TransactionOptions& options);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

    /// Whether any is open on a database that others share.
    static bool anyOpen();
    /// Runs `work` as soon as none is, whether they were committed or not. It must not throw.
    static void afterwards(std::function<void()> work);

private:
    std::shared_ptr<Database> database_;
    bool open_ = true;
};

} // namespace tavelorn
