// The transactions of a store on a server: each holds the writer's turn, a nested one is a savepoint sent
// with the next statement, and the writes sent later are answered before a commit. The README of this folder
// tells their round trips.

#include "platform/storage/postgres/postgres_store.h"

#include "platform/storage/store_support.h"

#include <QScopeGuard>

namespace tavelorn::postgres {
namespace {

using Reason = StorageError::Reason;

/// The savepoint of a nested transaction, by the depth that it begins at.
QString savepoint(int depth) {
    return QString("SAVEPOINT s%1").arg(depth);
}

} // namespace

std::vector<Connection::Statement> PostgresStore::turnStatements(const TransactionOptions& options) const {
    // Prepared once and sent together, so that a begin costs the server little more than its lock
    const auto patience = std::max<std::int64_t>(1, options.patience.count());
    return {{"BEGIN"},
            {options.durable ? "SELECT set_config('lock_timeout', $1::text, true)"
                             : "SELECT set_config('lock_timeout', $1::text, true), "
                               "set_config('synchronous_commit', 'off', true)",
             Parameters().add(QByteArray::number(patience))},
            {"SELECT pg_advisory_xact_lock($1::integer, $2::integer)",
             Parameters().add(std::int64_t{storeKey_}).add(std::int64_t{turnLock})},
            {"SELECT set_config('lock_timeout', '0', true)"},
            {countersStatement(), Parameters().add(knownCommits_)}};
}

void PostgresStore::begin(const TransactionOptions& options) {
    if (depth_ > 0) {
        checkTransactionAlive();
        // Sent with the next statement: a nested transaction in which nothing is read or written costs
        // nothing.
        connection_->sendFirst(savepoint(depth_));
        ++depth_;
        levels_.push_back(++lastLevel_);
        return;
    }
    if (inSnapshot_)
        throw connection_->error(Reason::Other, "během čtení jednoho stavu dat nelze zapisovat");

    if (std::exchange(beginLater_, false)) {
        // It goes with the first statement that needs an answer, or with the commit.
        beginUnsent_ = true;
        beginWithRead_ = false;
        unsentOptions_ = options;
        readAhead_.clear();
    } else if (options.whileWaiting && !connectionFoundLost()) {
        // It goes with the first read, which is asked of the server; anything else sends it first.
        beginUnsent_ = true;
        beginWithRead_ = true;
        structureMoved_ = false;
        unsentOptions_ = options;
        readAhead_.clear();
    } else {
        const auto abandon = [this] {
            try {
                connection_->execute("ROLLBACK");
            } catch (const StorageError&) {
            }
        };
        try {
            noteCounters(
                reconnecting([&] { return connection_->runTogether(turnStatements(options)); }).back());
            toldOfCommits_ = false;
        } catch (const StorageError& error) {
            abandon();
            if (error.reason == Reason::Busy)
                throw connection_->error(Reason::Busy);
            throw;
        }
    }
    depth_ = 1;
    durable_ = options.durable;
    levels_ = {++lastLevel_};
}

namespace {

/// Names as an array of text takes them.
QString textArray(const QSet<QString>& names) {
    QStringList quoted;
    for (QString name : names)
        quoted << u'"' + name.replace(u'\\', "\\\\").replace(u'"', "\\\"") + u'"';
    return u'{' + quoted.join(u',') + u'}';
}

} // namespace

void PostgresStore::sendingWhole(const std::function<void()>& body) {
    // Once another's commit has been heard of, what was read before may well be out of date, and the
    // transaction begins as usual, which costs a round trip less than a run refused. So does one on a
    // connection that the server has ended, which is made again first: sent whole, it could not tell whether
    // its commit had run before the connection was found lost.
    if (connectionFoundLost() || depth_ > 0 || inSnapshot_ || toldOfCommits_)
        return body();
    // Nothing of a run refused so was committed. The second reads from the server what others wrote, and
    // only another writer in that moment refuses it too; the third begins as usual.
    for (int run = 0; run < 2; ++run) {
        readStale_ = false;
        turnAsked_ = false;
        try {
            beginLater_ = true;
            const auto after = qScopeGuard([this] { beginLater_ = false; });
            body();
            return;
        } catch (const StorageError& error) {
            // A turn refused is told as a begin tells it, whichever statement carried it.
            if (error.reason == Reason::Busy && std::exchange(turnAsked_, false))
                throw connection_->error(Reason::Busy);
            if (!std::exchange(readStale_, false) || depth_ > 0)
                throw;
        }
    }
    body();
}

bool PostgresStore::connectionFoundLost() {
    if (connection_->heardFromOthers())
        toldOfCommits_ = true;
    return connection_->endedByServer();
}

void PostgresStore::sendingWholeAtOnce(const std::function<void()>& body) {
    sentStale_ = false;
    sentFailure_.reset();
    answerLater_ = true;
    const auto after = qScopeGuard([this] { answerLater_ = false; });
    sendingWhole(body);
}

bool PostgresStore::answered() {
    connection_->answerSent();
    if (std::exchange(sentStale_, false))
        return false;
    if (sentFailure_)
        throw *std::exchange(sentFailure_, std::nullopt);
    return true;
}

void PostgresStore::sentCommitFailed(const StorageError& error, const QSet<QString>& written) {
    kept_.clear();
    for (const QString& table : written)
        ++ownChanges_[table];
    // One refused by its guard waits for its rollback; a refusal among its writes goes with it.
    rollbackUnsent_ = rollbackUnsent_ || connection_->transactionFailed();
    refused_.reset();
    loss_.reset();
    if (std::exchange(readStale_, false))
        sentStale_ = true;
    else
        sentFailure_ = error;
}

void PostgresStore::sendBeginAhead() {
    std::vector<std::pair<Connection::Statement, std::function<void(const Result&)>>> statements;
    if (std::exchange(rollbackUnsent_, false))
        statements.emplace_back(Connection::Statement{"ROLLBACK"}, nullptr);
    if (!std::exchange(beginUnsent_, false)) {
        if (!statements.empty())
            connection_->sendBeforeAll(std::move(statements));
        return;
    }
    const QSet<QString> read = std::exchange(readAhead_, {});
    turnAsked_ = true;
    for (Connection::Statement& statement : turnStatements(unsentOptions_))
        statements.emplace_back(std::move(statement), [](const Result&) {});
    if (beginWithRead_) {
        statements.back().second = [this](const Result& counters) {
            turnAsked_ = false;
            // Caught up with once the transaction begins again: the guard stops the read, which may be of
            // a shape that is gone.
            if (counters.integer(0, 1) != knownStructure_) {
                structureMoved_ = true;
                return;
            }
            noteCounters(counters);
            toldOfCommits_ = false;
        };
    } else {
        statements.back().second = [this, read](const Result& counters) { checkReadAhead(counters, read); };
    }
    // Fails, and with it all that follows it up to the commit, when the check of the counters would.
    statements.emplace_back(readAheadGuard(read), [](const Result&) {});
    connection_->sendBeforeAll(std::move(statements));
}

Connection::Statement PostgresStore::readAheadGuard(const QSet<QString>& read) const {
    return {R"(SELECT 1 / ((SELECT structure FROM "catalogue$store") = $1::bigint AND NOT EXISTS (
                   SELECT 1 FROM "catalogue$tables" WHERE last_commit > $2::bigint AND name = ANY($3::text[])
               ))::integer)",
            Parameters().add(knownStructure_).add(knownCommits_).add(textArray(read))};
}

bool PostgresStore::sendBegin() {
    if (!awaitingBegin() || !connection_->unsent().empty())
        return false;
    std::vector<Connection::Statement> statements = turnStatements(unsentOptions_);
    const std::size_t counters = statements.size() - 1;
    statements.push_back(readAheadGuard({}));
    beginUnsent_ = false;
    beginInFlight_ = true;
    sentBeginRefusal_.reset();
    connection_->sendWithoutWaiting(
        statements,
        [this, counters](const std::vector<Result>& answers) {
            noteCounters(answers[counters]);
            toldOfCommits_ = false;
        },
        [this](const StorageError& error) { sentBeginRefusal_ = error; });
    return true;
}

void PostgresStore::takeSentBegin() {
    if (!std::exchange(beginInFlight_, false))
        return;
    connection_->answerSent();
    // Nothing of the transaction ran on the server, and only its rollback is taken there now.
    if (const std::optional<StorageError> refusal = std::exchange(sentBeginRefusal_, std::nullopt))
        beginAgain(refusal->reason == Reason::Busy);
}

void PostgresStore::checkReadAhead(const Result& counters, const QSet<QString>& read) {
    turnAsked_ = false;
    bool stale = counters.integer(0, 1) != knownStructure_;
    for (int row = 0; row < counters.rows() && !stale; ++row)
        stale = !counters.isNull(row, 2) && read.contains(counters.text(row, 2));
    // What others wrote is forgotten here too, unless the structure changed, which is caught up with once the
    // transaction has ended.
    if (counters.integer(0, 1) == knownStructure_) {
        noteCounters(counters);
        toldOfCommits_ = false;
    }
    if (stale) {
        readStale_ = true;
        throw connection_->error(Reason::Busy, "data čtená předem mezitím zapsal jiný uživatel");
    }
}

void PostgresStore::settleBegin() {
    if (beginUnsent_)
        carryingBegin([this] { return connection_->runTogether({}); });
}

void PostgresStore::beginAgain(bool waited) {
    if (connection_->isBroken()) {
        connect();
        takeLocksAgain();
    }
    TransactionOptions options = unsentOptions_;
    if (waited)
        options.whileWaiting();
    const auto step = options.patience;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            options.deadline - std::chrono::steady_clock::now());
        options.patience = std::clamp(left, std::chrono::milliseconds(0), step);
        // What the refused begin left on the server goes first.
        std::vector<Connection::Statement> statements{{"ROLLBACK"}};
        std::ranges::move(turnStatements(options), std::back_inserter(statements));
        try {
            noteCounters(connection_->runTogether(statements).back());
            toldOfCommits_ = false;
            return;
        } catch (const StorageError& error) {
            // The rollback of the last goes with the caller's.
            if (error.reason != Reason::Busy)
                throw;
            if (left <= std::chrono::milliseconds(0))
                throw connection_->error(Reason::Busy);
        }
        options.whileWaiting();
    }
}

void PostgresStore::commit() {
    if (depth_ == 0)
        throw noTransactionError();
    try {
        takeSentBegin();
        checkTransactionAlive();
        if (depth_ > 1) {
            // A savepoint still unsent goes with its release: what was written since is the enclosing
            // transaction's, and a refusal among it is told as it would be within the savepoint.
            if (!connection_->takeBack(savepoint(depth_ - 1)))
                connection_->sendFirst("RELEASE " + savepoint(depth_ - 1));
        } else if (!wrote_) {
            if (awaitingBegin() && durable_ && unflushed_)
                settleBegin();
            connection_->dropUnsent(); // what nested ones released the commit ends too
            if (beginUnsent_ && readAhead_.isEmpty() && !(durable_ && unflushed_)) {
                beginUnsent_ = false; // nothing to begin, nor to vouch for
            } else if (durable_ && unflushed_) {
                // The commit of a transaction that has written nothing to the log waits for nothing. One that
                // has waits until the log is on the disk up to it, and so vouches for the commits before it
                // that did not wait; the row written is the same again.
                connection_->runTogether({{"SELECT set_config('synchronous_commit', 'on', true)"},
                                          {R"(UPDATE "catalogue$store" SET commits = commits)"},
                                          {"COMMIT"}});
                unflushed_ = false;
            } else if (beginUnsent_) {
                connection_->runTogether({{"COMMIT"}}); // what it read is checked with its begin
            } else {
                connection_->execute("COMMIT");
            }
        } else {
            // A commit that a connection lost on its way might have run, so it carries no begin: the begin
            // goes first, with the writes sent later, and they go again if it is refused.
            if (awaitingBegin())
                settleBegin();
            // The writes sent later go in the commit's round trip, and a guard behind them fails when one of
            // them was refused, so that the commit does not run; the refusal is told before the failure.
            std::vector<Connection::Statement> ending;
            if (connection_->holdsStatements()) {
                ending.push_back(
                    {QString("SELECT 1 / (current_setting('%1', true) IS DISTINCT FROM 'yes')::integer")
                         .arg(refusedSetting)});
            } else {
                connection_->dropUnsent();
            }
            ending.push_back(
                {R"(UPDATE "catalogue$tables" SET last_commit = (SELECT commits + 1 FROM "catalogue$store")
                                 WHERE name = ANY($1::text[]))",
                 Parameters().add(textArray(written_))});
            ending.push_back(
                {R"(UPDATE "catalogue$store" SET commits = commits + 1 RETURNING commits, structure)"});
            ending.push_back({"SELECT pg_notify($1::text, '')", Parameters().add(commitChannel())});
            ending.push_back({"COMMIT"});
            const auto committed = [this, durable = durable_](const std::vector<Result>& answers) {
                const Result& counters = answers[answers.size() - 3];
                knownCommits_ = counters.integer(0, 0);
                knownStructure_ = counters.integer(0, 1);
                unflushed_ = !durable;
            };
            if (std::exchange(answerLater_, false) && beginUnsent_) {
                connection_->sendWithoutWaiting(ending, committed,
                                                [this, written = written_](const StorageError& error) {
                                                    sentCommitFailed(error, written);
                                                });
            } else {
                committed(connection_->runTogether(ending));
            }
        }
    } catch (const StorageError&) {
        rollback();
        throw;
    }
    levels_.pop_back();
    if (--depth_ == 0) {
        written_.clear();
        restructured_ = false;
        wrote_ = false;
    }
}

void PostgresStore::rollback() noexcept {
    if (depth_ == 0)
        return;
    kept_.clear(); // some may be of writes undone now
    for (const QString& table : std::as_const(written_))
        ++ownChanges_[table];
    if (restructured_) {
        // What the cache knows may be of the changes that are undone; it is read again when used.
        tables_.clear();
        missing_.clear();
        knownStructure_ = -1;
    }
    try {
        if (depth_ == 1) {
            if (std::exchange(beginInFlight_, false))
                connection_->answerSent(); // a refusal of it is undone with the rest
            sentBeginRefusal_.reset();
            connection_->dropUnsent();
            // A begin that has not gone has nothing to undo on the server, and the undo of one that read
            // what others had written goes with the begin of its second run.
            const bool begun = !std::exchange(beginUnsent_, false);
            if (begun && readStale_)
                rollbackUnsent_ = true;
            else if (begun)
                connection_->execute("ROLLBACK");
        } else if (!connection_->takeBackFrom(savepoint(depth_ - 1))) {
            // Going back to it ends the savepoints made after it, and what is still unsent followed it.
            connection_->execute(QString("ROLLBACK TO %1; RELEASE %1").arg(savepoint(depth_ - 1)));
        }
        loss_.reset();
    } catch (const StorageError& error) {
        if (!loss_)
            loss_ = error;
    }
    // A refused write is undone with the transaction that it was written in, or one around it.
    if (refused_ && levels_.back() <= refused_->level)
        refused_.reset();
    levels_.pop_back();
    if (--depth_ == 0) {
        written_.clear();
        restructured_ = false;
        wrote_ = false;
        loss_.reset();
        refused_.reset();
    }
}

void PostgresStore::waitForDisk(std::chrono::milliseconds patience) {
    if (inSnapshot_)
        throw connection_->error(Reason::Other, "během čtení jednoho stavu dat nelze zapisovat");
    if (depth_ > 0 || !unflushed_)
        return;
    // A commit that writes to the server's log, with synchronous_commit on, waits until the log is on the
    // disk up to it, and so vouches for the commits before it that did not wait. The row written is the same
    // again; the writer's turn is not needed for that, only the row's lock, which a writer holds no longer
    // than its commit, or a change of structure until its end.
    const auto waited = std::max<std::int64_t>(1, patience.count());
    try {
        reconnecting([&] {
            return connection_->runTogether({{"BEGIN"},
                                             {"SELECT set_config('lock_timeout', $1::text, true), "
                                              "set_config('synchronous_commit', 'on', true)",
                                              Parameters().add(QByteArray::number(waited))},
                                             {R"(UPDATE "catalogue$store" SET commits = commits)"},
                                             {"COMMIT"}});
        });
    } catch (const StorageError& error) {
        try {
            connection_->execute("ROLLBACK");
        } catch (const StorageError&) {
        }
        if (error.reason == Reason::Busy)
            throw connection_->error(Reason::Busy);
        throw;
    }
    unflushed_ = false;
}

/// After a failure the server takes nothing but a rollback, which the store's callers must be told of.
void PostgresStore::checkTransactionAlive() {
    if (depth_ > 0 && refused_)
        throw refused_->error;
    // While the begin waits, the server may still be in a transaction refused before, whose rollback goes
    // with it.
    if (depth_ == 0 || beginUnsent_ || rollbackUnsent_ || !connection_->transactionFailed())
        return;
    throw loss_.value_or(connection_->error(Reason::Other, "transakce byla po chybě zrušena"));
}

void PostgresStore::withSnapshot(const std::function<void()>& reads) {
    if (depth_ > 0 || inSnapshot_)
        return reads();
    const std::vector<Result> answers = reconnecting([&] {
        return connection_->execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; " + countersSql());
    });
    inSnapshot_ = true;
    const auto end = qScopeGuard([this] {
        inSnapshot_ = false;
        // A snapshot writes nothing, so nobody waits for its end: it goes at once, and its answer is read
        // with the next round trip. Sent and not only kept for later, for a snapshot left open would keep
        // others from dropping the tables that it might still read.
        try {
            connection_->sendWithoutWaiting({{"ROLLBACK"}}, [](const std::vector<Result>&) {},
                                            [](const StorageError&) {});
        } catch (const StorageError&) {
        }
    });
    noteCounters(answers.back());
    reads();
}

StoredTable::Refusal PostgresStore::refusal() {
    return [this, level = levels_.back()](const StorageError& error) {
        if (!refused_)
            refused_ = {error, level};
    };
}

} // namespace tavelorn::postgres
