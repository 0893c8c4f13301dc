/*
 * Runs SQL on a PostgreSQL server through libpq and tries to spend few round trips on it. Commands
 * and checked statements may wait in unsent_ until the next trip, which carries them ahead of its
 * own statements; one further batch may be under way in sent_, its answer unread. execute(),
 * run(), runTogether() and sendWithoutWaiting() therefore begin with answerSent(), because a new
 * command cannot start on the connection before the earlier results are read. Statements with
 * parameters are prepared on first use and remembered in statements_ by their SQL. Failures of
 * statements end in fail(), which throws StorageError.
 */
#include "platform/storage/postgres/connection.h"

#include "platform/storage/postgres/secured_link.h"
#include "platform/storage/store_support.h"

#include <libpq-fe.h>
#include <pg_config.h>
#include <pg_config_manual.h>

#include <QDir>
#include <QFile>

#include <QRegularExpression>

#include <ranges>

namespace tavelorn::postgres {
namespace {

using Reason = StorageError::Reason;

// These are SQLSTATE codes. An unavailable lock, a deadlock and a serialization failure count as
// Busy, since the same work may succeed when tried again; a state not listed here ends as Other.
Reason reasonOf(std::string_view state) {
    if (state == "55P03" || state == "40P01" || state == "40001")
        return Reason::Busy;
    if (state == "53100")
        return Reason::Full;
    if (state == "25006" || state == "42501")
        return Reason::ReadOnly;
    if (state.starts_with("XX0"))
        return Reason::Damaged;
    return Reason::Other;
}

QString trimmedMessage(const char* message) {
    return QString::fromUtf8(message).trimmed();
}

/// Of all connections of this process.
std::int64_t allRoundTrips = 0;
std::map<QString, std::int64_t> roundTripsByKind;

/// What a round trip waited for, as serverRoundTripsByKind() tells it: the first of our tables that the
/// statement names, or else the catalogue's.
QString kindOf(const QString& sql) {
    // Keyed by the whole SQL text, so the expressions below run once for each distinct statement.
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(sql); found != known.cend())
        return *found;
    static const QRegularExpression firstWord("[A-Za-z]+");
    // Our tables are NAME$GENERATION, and the catalogue's catalogue$WHAT.
    static const QRegularExpression table(R"re("([^"$]+)\$[0-9]+")re");
    static const QRegularExpression catalogue(R"re("(catalogue\$[a-z]+)")re");
    QString kind = sql.isEmpty()              ? QString("SENT LATER")
                   : sql.contains("advisory") ? QString("LOCK")
                                              : firstWord.match(sql).captured().toUpper();
    // The generation is left out of the capture, so a SELECT from "orders$12" and one from
    // "orders$13" both count as "SELECT orders". "catalogue$tables" has no digits after the $ and
    // falls through to the second expression.
    QString named = table.match(sql).captured(1);
    if (named.isEmpty())
        named = catalogue.match(sql).captured(1);
    if (!named.isEmpty())
        kind += u' ' + named;
    return known.insert(sql, kind).value();
}

} // namespace

void Connection::countRoundTrip(const QString& sql) {
    ++roundTrips_;
    ++allRoundTrips;
    ++roundTripsByKind[kindOf(sql)];
}

QString quoted(QString name) {
    // A quote within the name is doubled, so a"b becomes "a""b" and stays one identifier.
    return u'"' + name.replace(u'"', "\"\"") + u'"';
}

// values_ and formats_ grow together: the same index gives a parameter's bytes and whether libpq
// takes them as text (0) or binary (1).
Parameters& Parameters::add(const QByteArray& text) {
    values_.push_back(text);
    formats_.push_back(0);
    return *this;
}

Parameters& Parameters::addBytes(const QByteArray& bytes) {
    values_.push_back(bytes);
    formats_.push_back(1);
    return *this;
}

// Takes ownership of the libpq result, which is cleared with this object.
Result::Result(pg_result* result) : result_(result, PQclear) {}

int Result::rows() const {
    return PQntuples(result_.get());
}

int Result::columns() const {
    return PQnfields(result_.get());
}

bool Result::isNull(int row, int column) const {
    return PQgetisnull(result_.get(), row, column) != 0;
}

// The view points into the libpq result and is valid only while that result lives. A NULL gives an
// empty view, so isNull() is needed to tell it from an empty text.
std::string_view Result::bytes(int row, int column) const {
    return {PQgetvalue(result_.get(), row, column),
            static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
}

// Expects the text of a whole number and does not check its characters: "-12" gathers 12 and is
// negated at the end. Empty text gives 0.
std::int64_t Result::integer(int row, int column) const {
    std::int64_t number = 0;
    bool negative = false;
    for (const char digit : bytes(row, column)) {
        if (digit == '-')
            negative = true;
        else
            number = number * 10 + (digit - '0');
    }
    return negative ? -number : number;
}

QByteArray Result::binary(int row, int column) const {
    const std::string_view hex = bytes(row, column);
    if (!hex.starts_with("\\x"))
        return {};
    // Setting bit 0x20 turns a capital letter into a small one, so both cases of hex digits work.
    // For "\x4a" the digits are 4 and 10, and 4 << 4 | 10 gives the byte 74.
    const auto nibble = [](char digit) { return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10; };
    QByteArray bytes((hex.size() - 2) / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(nibble(hex[2 + 2 * i]) << 4 | nibble(hex[3 + 2 * i]));
    return bytes;
}

Connection::Connection(const QString& server, QString shown)
    : handle_(nullptr, PQfinish), shown_(std::move(shown)) {
    checkServerAddress(server, shown_);
    // Counted before the attempt, so a connection that fails is counted as well.
    countRoundTrip("CONNECT");
    handle_.reset(connectSecured(server, shown_));
    // A warning of the server, such as that of releasing a lock that was not held, is nothing to show.
    PQsetNoticeProcessor(
        handle_.get(), [](void*, const char*) {}, nullptr);
    // readField() and binary() parse the text forms chosen here; another date style or bytea
    // output would be misread.
    execute("SET datestyle = 'ISO, YMD'; SET bytea_output = 'hex'; SET timezone = 'UTC'");
}

Connection::~Connection() = default;

bool Connection::heardFromOthers() {
    pg_conn* connection = handle_.get();
    if (PQconsumeInput(connection) == 0)
        return false; // a lost connection tells when it is next used
    bool heard = false;
    const int self = PQbackendPID(connection);
    // The queue is emptied even after a foreign notice is found, otherwise the rest would be
    // reported at the next call. Notices from this connection's own backend do not count.
    while (PGnotify* notice = PQnotifies(connection)) {
        heard = heard || notice->be_pid != self;
        PQfreemem(notice);
    }
    return heard;
}

// Uses the simple query protocol, which takes several statements in one text but no parameters.
// Only statements that give rows add a Result: "SET a; SELECT b" gives one.
std::vector<Result> Connection::execute(const QString& sql) {
    answerSent();
    prepareRoundTrip();
    // Statements with a check need their own answers and perhaps parameters, so they cannot be
    // joined into the text and go in a trip of their own first. Bare commands waiting alone are
    // put in front of the text below.
    if (holdsStatements())
        flush();
    countRoundTrip(sql);
    QStringList commands;
    for (const Unsent& command : std::exchange(unsent_, {}))
        commands << command.statement.sql;
    const QString text = commands.isEmpty() ? sql : commands.join("; ") + "; " + sql;
    if (!PQsendQuery(handle_.get(), text.toUtf8().constData()))
        fail(nullptr);
    std::vector<Result> answers;
    pg_result* failure = nullptr;
    // Results must be read until there are none, even after a failure, or the connection would
    // refuse the next command. The first error is kept and everything after it is cleared.
    while (pg_result* result = PQgetResult(handle_.get())) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK && !failure) {
            answers.emplace_back(result);
        } else if (status == PGRES_FATAL_ERROR && !failure) {
            failure = result;
        } else {
            PQclear(result);
        }
    }
    if (failure)
        fail(failure);
    return answers;
}

Result Connection::run(const QString& sql, const Parameters& parameters) {
    answerSent();
    prepareRoundTrip();
    // The short way needs a statement that is already prepared and an empty queue. Otherwise
    // runTogether() prepares it and sends the queue along; the last answer is that of this
    // statement.
    const auto known = statements_.constFind(sql);
    if (known == statements_.cend() || !unsent_.empty())
        return std::move(runTogether({{sql, parameters}}).back());
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const QByteArray& value : parameters.values_) {
        values.push_back(value.constData());
        lengths.push_back(static_cast<int>(value.size()));
    }
    countRoundTrip(sql);
    // The closing 0 asks for the answer as text, which bytes(), integer() and binary() expect.
    pg_result* result = PQexecPrepared(handle_.get(), known->constData(), parameters.size(), values.data(),
                                       lengths.data(), parameters.formats_.data(), 0);
    check(result);
    return Result(result);
}

std::vector<Result> Connection::runTogether(const std::vector<Statement>& given) {
    answerSent();
    prepareRoundTrip();
    // A transaction's beginning or end is told by that, and other statements by the one whose answer counts.
    const auto ends = std::ranges::find_if(given, [](const Statement& statement) {
        return statement.sql == "BEGIN" || statement.sql == "COMMIT";
    });
    countRoundTrip(ends != given.end() ? ends->sql : given.empty() ? QString() : given.back().sql);
    Batch batch = send(given);
    return answersOf(batch);
}

// At most one batch is under way, since answerSent() settles the earlier one first. A failure to
// send is thrown here; one found when the answers are read goes to `failed`, because the call that
// happens to read them may have nothing to do with these statements.
void Connection::sendWithoutWaiting(const std::vector<Statement>& statements,
                                    std::function<void(std::vector<Result>)> answered,
                                    std::function<void(const StorageError&)> failed) {
    answerSent();
    prepareRoundTrip();
    sent_ = Sent{send(statements), std::move(answered), std::move(failed)};
    // A pipeline keeps what is sent until a result is asked for, or the buffer fills.
    if (PQflush(handle_.get()) != 0) {
        // fail() throws, so the batch has to be dropped first, or the next call would wait for
        // answers to it.
        sent_.reset();
        fail(nullptr);
    }
}

void Connection::answerSent() {
    if (!sent_)
        return;
    // Emptied before the answers are read, so a callback that runs statements of its own finds
    // nothing to answer and does not come back here.
    Sent sent = std::move(*std::exchange(sent_, std::nullopt));
    // Not a round trip of its own: what was done since it was sent, itself waiting for the server, overlaps
    // its way there and back.
    std::vector<Result> answers;
    // Checks run inside answersOf(), so a StorageError thrown by one also goes to `failed`. What
    // `answered` throws is outside the try and reaches the caller.
    try {
        answers = answersOf(sent.batch);
    } catch (const StorageError& error) {
        sent.failed(error);
        return;
    }
    sent.answered(std::move(answers));
}

// Sends everything in pipeline mode without reading an answer. The steps record what was sent and
// in what order, which is how answersOf() matches results to statements.
Connection::Batch Connection::send(const std::vector<Statement>& given) {
    pg_conn* connection = handle_.get();
    // What was to be sent first goes first, and the statements to be checked with it.
    Batch batch;
    std::vector<Statement>& statements = batch.statements;
    std::vector<Step>& steps = batch.steps;
    bool sent = PQenterPipelineMode(connection) == 1;
    const auto sendStatement = [&](const Statement& statement, QHash<QString, QByteArray>& preparing) {
        const int index = static_cast<int>(statements.size());
        statements.push_back(statement);
        // Looks first among the statements prepared earlier, then among those being prepared in
        // this batch, so that the same SQL given twice is prepared once.
        QByteArray name = statements_.value(statement.sql, preparing.value(statement.sql));
        if (name.isEmpty()) {
            // With 3 statements known and 1 being prepared, the next is called s5. Counting both
            // keeps names apart within a batch.
            name = "s" + QByteArray::number(statements_.size() + preparing.size() + 1);
            preparing.insert(statement.sql, name);
            sent = sent && PQsendPrepare(connection, name.constData(), statement.sql.toUtf8().constData(), 0,
                                         nullptr) == 1;
            steps.push_back({index, true, name});
        }
        sent = sent && sendRun(name, statement.parameters);
        steps.push_back({index, false, name});
    };
    QHash<QString, QByteArray> preparing;
    for (Unsent& unsent : std::exchange(unsent_, {})) {
        // An entry without a check is a bare command such as BEGIN. Its step has index -1, so its
        // answer is dropped and it is not counted among the statements.
        if (!unsent.check) {
            sent = sent && PQsendQueryParams(connection, unsent.statement.sql.toUtf8().constData(), 0,
                                             nullptr, nullptr, nullptr, nullptr, 0) == 1;
            steps.push_back({-1, false, {}});
            continue;
        }
        sendStatement(unsent.statement, preparing);
        batch.checks.push_back(std::move(unsent.check));
    }
    for (const Statement& statement : given)
        sendStatement(statement, preparing);
    // Marks the end of the batch: after an error the server skips whatever comes before this
    // point, then works normally again.
    sent = sent && PQpipelineSync(connection) == 1;
    if (!sent) {
        PQexitPipelineMode(connection);
        fail(nullptr);
    }
    return batch;
}

bool Connection::sendRun(const QByteArray& name, const Parameters& parameters) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const QByteArray& value : parameters.values_) {
        values.push_back(value.constData());
        lengths.push_back(static_cast<int>(value.size()));
    }
    return PQsendQueryPrepared(handle_.get(), name.constData(), parameters.size(), values.data(),
                               lengths.data(), parameters.formats_.data(), 0) == 1;
}

// Reads the results of one batch, runs the checks and returns the answers of the given statements
// alone. It has to go through every step, since an unread result would keep the connection in
// pipeline mode.
std::vector<Result> Connection::answersOf(const Batch& batch) {
    const std::vector<Step>& steps = batch.steps;
    const std::vector<Statement>& statements = batch.statements;
    const std::vector<std::function<void(const Result&)>>& checks = batch.checks;
    pg_conn* connection = handle_.get();
    std::vector<Result> answers;
    pg_result* failure = nullptr;
    // Each step gives its results and then none; after a failure the rest are only told to have been skipped.
    for (const Step& step : steps) {
        pg_result* answer = nullptr;
        while (pg_result* result = PQgetResult(connection)) {
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_FATAL_ERROR && !failure) {
                failure = result;
            } else if (!answer && (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)) {
                answer = result;
            } else {
                PQclear(result);
            }
        }
        // Remembered even if a later step fails, because a prepared statement outlives the
        // rollback of its transaction. One whose preparation failed is not recorded, and its name
        // is free again.
        if (answer && step.prepares)
            statements_.insert(statements[step.statement].sql, step.name);
        if (answer && step.statement >= 0 && !step.prepares)
            answers.emplace_back(answer);
        else
            PQclear(answer);
    }
    pg_result* sync = PQgetResult(connection);
    const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    // Possible only once all results, including that of the sync, have been read.
    PQexitPipelineMode(connection);
    // A refusal is told before a failure that followed it, such as that of a commit's guard.
    std::unique_ptr<pg_result, void (*)(pg_result*)> failed(failure, PQclear);
    // send() puts checked statements ahead of the given ones, so answer i belongs to check i.
    // After a failure there may be fewer answers than checks, hence the second bound.
    for (std::size_t checked = 0; checked < checks.size() && checked < answers.size(); ++checked)
        checks[checked](answers[checked]);
    // The count catches a statement that gave neither an answer nor an error. fail() takes over
    // the result, so the pointer is released to it.
    if (failure || !synced || answers.size() != statements.size())
        fail(failed.release());
    missingTable_ = false;
    // With 2 checks and 1 given statement there are 3 answers; the first 2 have served their
    // checks and the caller gets the last.
    answers.erase(answers.begin(), answers.begin() + std::ssize(checks));
    return answers;
}

void Connection::sendFirst(const QString& command) {
    unsent_.push_back({{command}, {}});
}

// Puts the statements ahead of the whole queue in their given order: A and B before a waiting C
// give A, B, C. Each needs a check, since an entry without one is sent as a bare command, without
// its parameters.
void Connection::sendBeforeAll(
    std::vector<std::pair<Statement, std::function<void(const Result&)>>> statements) {
    std::vector<Unsent> first;
    for (auto& [statement, check] : statements)
        first.push_back({std::move(statement), std::move(check)});
    unsent_.insert(unsent_.begin(), std::make_move_iterator(first.begin()),
                   std::make_move_iterator(first.end()));
}

void Connection::sendLater(Statement statement, std::function<void(const Result&)> check) {
    unsent_.push_back({std::move(statement), std::move(check)});
}

// Removes the last waiting command with this text. False means that none is waiting, for instance
// because it was already sent, and then the server has to be told to undo it.
bool Connection::takeBack(const QString& command) {
    const auto found = std::ranges::find_if(unsent_ | std::views::reverse, [&](const Unsent& unsent) {
        return !unsent.check && unsent.statement.sql == command;
    });
    if (found == unsent_.rend())
        return false;
    unsent_.erase(std::prev(found.base()));
    return true;
}

// Drops the command and everything queued after it. With BEGIN, SAVEPOINT a and X waiting, taking
// back from SAVEPOINT a leaves BEGIN and gives true. If the command is not in the queue, the
// entire queue is dropped and the result is false.
bool Connection::takeBackFrom(const QString& command) {
    // The last one: a savepoint's name comes again once it is released.
    const auto found = std::ranges::find_if(unsent_ | std::views::reverse, [&](const Unsent& unsent) {
        return !unsent.check && unsent.statement.sql == command;
    });
    const bool unsent = found != unsent_.rend();
    unsent_.erase(unsent ? std::prev(found.base()) : unsent_.begin(), unsent_.end());
    return unsent;
}

bool Connection::holdsStatements() const {
    return std::ranges::any_of(unsent_, [](const Unsent& unsent) { return bool(unsent.check); });
}

// An empty batch is enough, because send() puts the queue in front of it. Failures and refusals of
// the waiting statements are thrown from here.
void Connection::flush() {
    if (!unsent_.empty())
        runTogether({});
}

void Connection::useSchema(const QString& schema) {
    // The name tells an administrator whose connection it is.
    execute(
        QString("SET search_path TO %1; SET application_name = 'tavelorn %2'").arg(quoted(schema), schema));
}

// The password is hashed on this side, so that the SQL which sets it need not contain it as typed.
// The null algorithm makes libpq use the server's own password_encryption setting, for which it
// may have to ask.
QString Connection::passwordVerifier(const QString& password, const QString& role) {
    char* verifier = PQencryptPasswordConn(handle_.get(), password.toUtf8().constData(),
                                           role.toUtf8().constData(), nullptr);
    if (!verifier)
        throw error(Reason::Other,
                    "heslo nelze zašifrovat: " + trimmedMessage(PQerrorMessage(handle_.get())));
    const QString made = QString::fromUtf8(verifier);
    PQfreemem(verifier);
    return made;
}

PasswordEntry Connection::passwordEntry() const {
    pg_conn* connection = handle_.get();
    PasswordEntry entry{.host = QString::fromUtf8(PQhost(connection)),
                        .port = QString::fromUtf8(PQport(connection)),
                        .database = QString::fromUtf8(PQdb(connection)),
                        .user = QString::fromUtf8(PQuser(connection))};
    // libpq looks the default socket folder up as the default host, and an unnamed port as the default one.
    if (entry.host.isEmpty() || entry.host == DEFAULT_PGSOCKET_DIR)
        entry.host = "localhost";
    if (entry.port.isEmpty())
        entry.port = DEF_PGPORT_STR;
    // The list ends with an entry whose keyword is null, and an option that is not set has a null
    // value. It belongs to the caller and must be freed.
    PQconninfoOption* options = PQconninfo(connection);
    for (const PQconninfoOption* option = options; option && option->keyword; ++option) {
        if (std::string_view(option->keyword) == "passfile" && option->val)
            entry.file = QFile::decodeName(option->val);
    }
    PQconninfoFree(options);
    // libpq names no file when the password came from elsewhere; the next start may well need the file.
    if (entry.file.isEmpty())
        entry.file = qEnvironmentVariableIsEmpty("PGPASSFILE") ? QDir::homePath() + "/.pgpass"
                                                               : qEnvironmentVariable("PGPASSFILE");
    return entry;
}

bool Connection::isBroken() const {
    return PQstatus(handle_.get()) != CONNECTION_OK;
}

bool Connection::endedByServer() {
    // Its last word and the end of the connection may come in two reads.
    for (int read = 0; read < 2 && !isBroken(); ++read) {
        if (PQconsumeInput(handle_.get()) == 0)
            break;
    }
    return isBroken();
}

// Known from the last answer, without asking the server. In this state PostgreSQL refuses further
// statements until a rollback, to the transaction's start or to a savepoint.
bool Connection::transactionFailed() const {
    return PQtransactionStatus(handle_.get()) == PQTRANS_INERROR;
}

StorageError Connection::error(Reason reason, const QString& detail) const {
    return storeError(reason, shown_, detail);
}

// A null result, which libpq gives when it could not even send, counts as a failure. On success
// the result still belongs to the caller; otherwise fail() clears it.
void Connection::check(pg_result* result) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        missingTable_ = false;
        return;
    }
    fail(result);
}

// Takes ownership of the result, which may be null, and does not return: each path throws.
// missingTable_ is set before that, so the caller that catches the error can still see whether a
// table was missing.
void Connection::fail(pg_result* result) {
    const Result owned(result);
    // Points into the result, as does the primary message, so `owned` has to outlive their last
    // use.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    missingTable_ = state && std::string_view(state) == "42P01";
    if (PQstatus(handle_.get()) != CONNECTION_OK) {
        throw StorageError(Reason::Other,
                           QString("Spojení s databázovým serverem databáze %1 bylo přerušeno. Co nebylo "
                                   "uloženo, je třeba uložit znovu, až bude server dostupný.")
                               .arg(shown_));
    }
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString detail = trimmedMessage(primary ? primary : PQerrorMessage(handle_.get()));
    throw error(state ? reasonOf(state) : Reason::Other, detail);
}

} // namespace tavelorn::postgres

namespace tavelorn {

// Covers all connections of the process, including those already closed.
std::int64_t serverRoundTrips() {
    return postgres::allRoundTrips;
}

std::map<QString, std::int64_t> serverRoundTripsByKind() {
    return postgres::roundTripsByKind;
}

} // namespace tavelorn
