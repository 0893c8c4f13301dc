#include "platform/storage/sqlite/connection.h"

#include "platform/storage/store_support.h"

#include <QScopeGuard>
#include <QUrl>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace tavelorn::sqlite {
namespace {

using Reason = StorageError::Reason;

/// SQLite knows only one of the ways in which a disk can be full; the others come as failed writes.
bool isOutOfSpace(int systemError) {
    return systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT;
}

Reason reasonOf(int result, bool outOfSpace) {
    switch (result & 0xff) {
    case SQLITE_BUSY: return Reason::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Reason::Damaged;
    case SQLITE_PERM:
    case SQLITE_READONLY: return Reason::ReadOnly;
    case SQLITE_FULL: return Reason::Full;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: return outOfSpace ? Reason::Full : Reason::Other;
    default: return Reason::Other;
    }
}

int flagsOf(Connection::Mode mode) {
    switch (mode) {
    case Connection::Mode::Create: return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    case Connection::Mode::ReadWrite: return SQLITE_OPEN_READWRITE;
    default: return SQLITE_OPEN_READONLY;
    }
}

/// Each write of a row has a savepoint, which notes a few pages per tag. Past 64 kB SQLite would by default
/// move these notes to a file for the rest of the transaction, which makes a long run of writes much slower.
/// A higher limit will not do: from 128 kB on, the move fails as if the disk were full.
void configureLibrary() {
    constexpr int never = -1;
    // They are refused, harmlessly, when something else in the process has started SQLite first.
    [[maybe_unused]] static const int results[]{
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, never),
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), // counting would take a lock for each field that is read
    };
}

} // namespace

QString quoted(QString name) {
    return u'"' + name.replace(u'"', "\"\"") + u'"';
}

Statement::Statement(Connection& connection, const QString& sql) : connection_(connection) {
    connection.compiled_ = true;
    connection.check(sqlite3_prepare_v2(connection.handle_.get(), sql.toUtf8(), -1, &handle_, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(handle_);
}

Run::~Run() {
    sqlite3_reset(handle_);
    if (boundInPlace_) // so that the statement keeps no pointer to what is gone
        sqlite3_clear_bindings(handle_);
    if (sqlite3_stmt_status(handle_, SQLITE_STMTSTATUS_REPREPARE, true) > 0)
        connection_.compiled_ = true;
}

Run& Run::bind(std::int64_t number) {
    connection_.check(sqlite3_bind_int64(handle_, ++parameter_, number));
    return *this;
}

Run& Run::bind(const QString& text) {
    // Most texts are short and plain: they reach SQLite from the stack, rather than through a copy of their
    // own that SQLite copies again. A set of rows binds many.
    constexpr qsizetype onStack = 64;
    if (text.size() <= onStack) {
        std::array<char, onStack> bytes;
        const QChar* const characters = text.constData();
        qsizetype size = 0;
        while (size < text.size() && characters[size].unicode() < 0x80) {
            bytes[size] = static_cast<char>(characters[size].unicode());
            ++size;
        }
        if (size == text.size())
            return bindUtf8({bytes.data(), std::size_t(size)});
    }
    const QByteArray utf8 = text.toUtf8();
    connection_.check(sqlite3_bind_text64(handle_, ++parameter_, utf8.constData(), utf8.size(),
                                          utf8.isEmpty() ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Run& Run::bindUtf8(std::string_view text) {
    // Empty text is bound as a literal, which outlives any statement.
    connection_.check(sqlite3_bind_text64(handle_, ++parameter_, text.empty() ? "" : text.data(), text.size(),
                                          text.empty() ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Run& Run::bindKey(const Key& key) {
    connection_.check(
        sqlite3_bind_blob64(handle_, ++parameter_, key.constData(), key.size(), SQLITE_TRANSIENT));
    return *this;
}

Run& Run::bindKeyInPlace(const Key& key) {
    connection_.check(sqlite3_bind_blob64(handle_, ++parameter_, key.isEmpty() ? "" : key.constData(),
                                          key.size(), SQLITE_STATIC));
    boundInPlace_ = true;
    return *this;
}

bool Run::step() {
    const int result = sqlite3_step(handle_);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        connection_.check(result);
    return result == SQLITE_ROW;
}

std::int64_t Run::integer(int column) const {
    return sqlite3_column_int64(handle_, column);
}

std::string_view Run::bytes(int column) const {
    sqlite3_value* value = sqlite3_column_value(handle_, column);
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value)); // unlike _text(), it never copies
    return data ? std::string_view(data, sqlite3_value_bytes(value)) : std::string_view();
}

QString Run::text(int column) const {
    return QString::fromUtf8(bytes(column));
}

Key Run::key(int column) const {
    return QByteArrayView(bytes(column)).toByteArray();
}

Connection::Connection(const QString& systemPath, QString shownPath, Mode mode)
    : handle_(nullptr, sqlite3_close_v2), shownPath_(std::move(shownPath)) {
    configureLibrary();
    const QByteArray uri =
        "file:" + QUrl::toPercentEncoding(systemPath, "/") + (mode == Mode::Frozen ? "?immutable=1" : "");
    sqlite3* handle = nullptr;
    const int result =
        sqlite3_open_v2(uri, &handle, flagsOf(mode) | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    handle_.reset(handle);
    check(result);
    configure();
}

Connection::~Connection() = default;

void Connection::configure() {
    // By default the quoted name of a column that is gone would be read as a text.
    sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Plans do not depend on bound values, so binding never compiles a statement again.
    sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    sqlite3_busy_handler(
        handle_.get(),
        [](void* self, int attempt) -> int { return static_cast<Connection*>(self)->waitAgain(attempt); },
        this);
    // The log is copied into the file once it holds 16 MB, the size to which it is cut back afterwards. A
    // copy syncs both files, and a run of many transactions, such as a VAT settlement's, rewrites the same
    // index pages in each of them: copying them every 4 MB, SQLite's own default, would sync and write them
    // again four times as often.
    execute("PRAGMA synchronous = FULL; PRAGMA cache_size = -8192; PRAGMA journal_size_limit = 16777216;"
            " PRAGMA wal_autocheckpoint = 4096");
}

bool Connection::waitAgain(int attempt) {
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0)
        waitingSince_ = now;
    if (now >= writerDeadline_.value_or(waitingSince_ + usualPatience))
        return false;
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 20 ? 100 : 1000));
    return true;
}

void Connection::execute(const QString& sql) {
    check(sqlite3_exec(handle_.get(), sql.toUtf8(), nullptr, nullptr, nullptr));
}

Statement& Connection::statement(std::string_view sql) {
    if (const auto known = statements_.find(sql); known != statements_.end())
        return known->second;
    return statements_.try_emplace(std::string(sql), *this, QString::fromUtf8(sql)).first->second;
}

std::int64_t Connection::integer(std::string_view sql) {
    Run run(statement(sql));
    return run.step() ? run.integer(0) : 0;
}

void Connection::beginWriting(std::chrono::steady_clock::time_point deadline) {
    writerDeadline_ = deadline;
    const auto restore = qScopeGuard([this] { writerDeadline_.reset(); });
    Run(statement("BEGIN IMMEDIATE")).step();
}

bool Connection::inTransaction() const {
    return !sqlite3_get_autocommit(handle_.get());
}

void Connection::abandonTransaction() noexcept {
    // With a write-ahead log this only forgets pages. It fails just when there is no transaction to end.
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::syncLog() {
    sqlite3_file* log = nullptr;
    check(sqlite3_file_control(handle_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log));
    if (log && log->pMethods && log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        throw error(Reason::Other, "zápis na disk se nezdařil");
}

std::int64_t Connection::lastRowId() const {
    return sqlite3_last_insert_rowid(handle_.get());
}

int Connection::changedRows() const {
    return sqlite3_changes(handle_.get());
}

QStringList Connection::quickCheck(std::chrono::milliseconds bound) {
    // The walk over the pages is one step of SQLite's, which only an interrupt from another thread ends
    // early. The watch interrupts only while the check runs, so no later statement is hit.
    std::mutex running;
    std::condition_variable finished;
    bool isOver = false, interrupted = false;
    std::thread watch([&] {
        std::unique_lock lock(running);
        if (!finished.wait_for(lock, bound, [&] { return isOver; })) {
            interrupted = true;
            sqlite3_interrupt(handle_.get());
        }
    });
    const auto stopWatch = [&] {
        {
            const std::lock_guard lock(running);
            isOver = true;
        }
        finished.notify_one();
        if (watch.joinable())
            watch.join();
    };
    const auto atEnd = qScopeGuard(stopWatch);

    QStringList found;
    try {
        Statement check(*this, "PRAGMA quick_check(10)");
        for (Run run(check); run.step();) {
            for (const QString& line : run.text(0).split(u'\n', Qt::SkipEmptyParts)) {
                if (line != u"ok" && !line.startsWith(u"***") && !found.contains(line))
                    found << line;
            }
        }
    } catch (const StorageError&) {
        stopWatch();
        if (!interrupted)
            throw;
    }
    return found;
}

StorageError Connection::error(Reason reason, const QString& detail) const {
    return storeError(reason, shownPath_, detail);
}

void Connection::check(int result) const {
    if (result == SQLITE_OK)
        return;
    const bool outOfSpace = isOutOfSpace(errno) || isOutOfSpace(sqlite3_system_errno(handle_.get()));
    throw error(reasonOf(result, outOfSpace), QString::fromUtf8(sqlite3_errmsg(handle_.get())));
}

} // namespace tavelorn::sqlite
