#pragma once

#include "platform/storage/postgres/password_file.h"
#include "platform/storage/store.h"

#include <QHash>

#include <functional>

#include <string_view>

struct pg_conn;
struct pg_result;

namespace tavelorn::postgres {

/// A name as SQL takes it.
QString quoted(QString name);

/// The parameters of one statement, in text form unless they are bytes.
class Parameters {
public:
    Parameters& add(const QByteArray& text);
    Parameters& add(const QString& text) { return add(text.toUtf8()); }
    Parameters& add(std::int64_t number) { return add(QByteArray::number(number)); }
    Parameters& addBytes(const QByteArray& bytes);

    int size() const { return static_cast<int>(values_.size()); }

private:
    friend class Connection;

    std::vector<QByteArray> values_;
    std::vector<int> formats_;
};

/// The rows of one answer, in text form.
class Result {
public:
    explicit Result(pg_result* result);

    int rows() const;
    int columns() const;
    bool isNull(int row, int column) const;
    std::string_view bytes(int row, int column) const;
    QString text(int row, int column) const { return QString::fromUtf8(bytes(row, column)); }
    std::int64_t integer(int row, int column) const;
    bool logical(int row, int column) const { return bytes(row, column) == "t"; }
    /// A bytea column.
    QByteArray binary(int row, int column) const;

private:
    std::unique_ptr<pg_result, void (*)(pg_result*)> result_;
};

/// One connection to the server, with the schema of one store as its search path. Every failure leaves it as
/// a StorageError that names the store.
class Connection {
public:
    /// `server` is a libpq connection string, which must not hold a password. `shown` is what messages call
    /// the store.
    Connection(const QString& server, QString shown);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Statements given as text, several at once; the answer of each that gives rows.
    std::vector<Result> execute(const QString& sql);
    /// Prepares the statement the first time, and keeps it for as long as the connection. The preparing and
    /// the commands sent first go in the same round trip.
    Result run(const QString& sql, const Parameters& parameters = {});

    struct Statement {
        QString sql;
        Parameters parameters = {};
    };
    /// Runs the statements, each prepared the first time, one after the other in one round trip, and gives
    /// the answer of each. When one fails, those after it do not run.
    std::vector<Result> runTogether(const std::vector<Statement>& statements);

    /// Sends the statements, with what waits to be sent, and returns at once. Their answers are read before
    /// anything else is sent, or by answerSent(), and go to `answered`, or the failure to `failed`.
    void sendWithoutWaiting(const std::vector<Statement>& statements,
                            std::function<void(std::vector<Result>)> answered,
                            std::function<void(const StorageError&)> failed);
    /// Reads the answers of what was sent without waiting, if they have not been read.
    void answerSent();

    /// A command without parameters or answer, such as a savepoint, that is sent with the next statement, in
    /// its round trip, rather than on its own.
    void sendFirst(const QString& command);
    /// A statement sent with the next one that waits for its answer, in its round trip. Its answer goes to
    /// `check` once all the answers of that round trip are in, which throws for one that is refused; that
    /// round trip's statement then fails with it.
    void sendLater(Statement statement, std::function<void(const Result&)> check);
    /// Takes back the last command of this text that is still to be sent, keeping what follows it, and says
    /// whether there was one.
    bool takeBack(const QString& command);
    /// When the command is still to be sent, forgets it and all that was to follow it, and says so; otherwise
    /// forgets all that is still to be sent, which followed it.
    bool takeBackFrom(const QString& command);
    /// Statements sent before all that waits to be sent, in the next round trip, each with the check of its
    /// answer as sendLater() takes it, or with none for a command as sendFirst() takes it.
    void sendBeforeAll(std::vector<std::pair<Statement, std::function<void(const Result&)>>> statements);
    /// Runs before each round trip, before anything is sent: a transaction whose begin waits for the first
    /// statement to go with adds it there.
    void beforeEachRoundTrip(std::function<void()> prepare) { prepare_ = std::move(prepare); }
    /// Forgets the commands and statements that are still to be sent.
    void dropUnsent() { unsent_.clear(); }
    /// A command, or a statement with the check of its answer.
    struct Unsent {
        Statement statement;
        std::function<void(const Result&)> check; // none for a command
    };
    /// What is still to be sent, in its order.
    const std::vector<Unsent>& unsent() const { return unsent_; }
    /// Puts back what a round trip took that failed before any of it ran, to go first in the next.
    void sendAgain(std::vector<Unsent> statements) {
        unsent_.insert(unsent_.begin(), std::make_move_iterator(statements.begin()),
                       std::make_move_iterator(statements.end()));
    }
    /// Whether statements sent later are still to be sent.
    bool holdsStatements() const;
    /// Sends what is still to be sent, and reads its answers.
    void flush();

    void useSchema(const QString& schema);

    /// What the server keeps of the login `role`'s password, made here so that the password itself is never
    /// sent: the encryption that the server asks for.
    QString passwordVerifier(const QString& password, const QString& role);
    /// The entry of the password file that libpq took this connection's password from, or would have.
    PasswordEntry passwordEntry() const;

    /// Whether the server is gone, or the connection to it lost.
    bool isBroken() const;
    /// The same, after reading what the server has sent already, never waiting: a connection that the server
    /// has ended, as a restart does, is found out so before anything is sent on it.
    bool endedByServer();
    /// Whether an error has spoilt the open transaction, which then takes nothing but a rollback.
    bool transactionFailed() const;

    /// Whether another connection has notified one of the channels that this one listens to, since the last
    /// call. It reads only what the server has sent already, and never waits.
    bool heardFromOthers();

    /// How many times this connection has waited for the server.
    std::int64_t roundTrips() const { return roundTrips_; }
    /// Whether the last failure was of a table that is gone.
    bool lastFailureWasMissingTable() const { return missingTable_; }

    /// What messages call the store.
    const QString& shown() const { return shown_; }
    StorageError error(StorageError::Reason reason, const QString& detail = {}) const;

private:
    /// One message of a pipeline: a command sent first, the preparing of a statement, or its run.
    struct Step {
        int statement; // its index, or -1 for a command
        bool prepares;
        QByteArray name;
    };
    void prepareRoundTrip() {
        if (prepare_)
            prepare_();
    }
    /// What went in one pipeline, to be answered in order.
    struct Batch {
        std::vector<Step> steps;
        std::vector<Statement> statements;
        std::vector<std::function<void(const Result&)>> checks;
    };
    struct Sent {
        Batch batch;
        std::function<void(std::vector<Result>)> answered;
        std::function<void(const StorageError&)> failed;
    };
    /// Sends the statements after what waits to be sent, and a sync, and does not wait.
    Batch send(const std::vector<Statement>& statements);
    /// `sql` is what the round trip waited for.
    void countRoundTrip(const QString& sql);
    /// Sends the run of a prepared statement, and does not wait.
    bool sendRun(const QByteArray& name, const Parameters& parameters);
    /// Reads the results of the steps and of the sync after them, gives the answers of the runs to the checks
    /// of the first of them, and gives the others.
    std::vector<Result> answersOf(const Batch& batch);
    [[noreturn]] void fail(pg_result* result);
    /// Throws for a failed result, which it then frees; a good one stays the caller's.
    void check(pg_result* result);

    std::unique_ptr<pg_conn, void (*)(pg_conn*)> handle_;
    QString shown_;
    QHash<QString, QByteArray> statements_; // their names, by their text
    std::vector<Unsent> unsent_;
    std::function<void()> prepare_;
    std::optional<Sent> sent_;
    std::int64_t roundTrips_ = 0;
    bool missingTable_ = false;
};

/// Fails unless the connection string is one that we may keep in a file.
void checkServerAddress(const QString& server, const QString& shown);

} // namespace tavelorn::postgres
