#pragma once

#include "platform/storage/store.h"

#include <map>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tavelorn::sqlite {

class Connection;

/// A name as SQL takes it.
QString quoted(QString name);

/// A statement that is compiled once and run many times. It must not outlive its connection.
class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

private:
    friend class Run;

    Connection& connection_;
    sqlite3_stmt* handle_ = nullptr;
};

/// One run of a statement. Its end resets the statement, so none keeps an old state of the store in view.
class Run {
public:
    explicit Run(Statement& statement) : connection_(statement.connection_), handle_(statement.handle_) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    // Each of these fills the next parameter.
    Run& bind(std::int64_t number);
    Run& bind(const QString& text);
    /// Text that is UTF-8 already, which SQLite copies.
    Run& bindUtf8(std::string_view text);
    Run& bindKey(const Key& key);
    /// A key that outlives the run, which SQLite then reads where it is rather than copying it: a set of rows
    /// binds many.
    Run& bindKeyInPlace(const Key& key);

    /// Whether there is another row.
    bool step();

    // The columns of that row, from 0.
    std::int64_t integer(int column) const;
    /// UTF-8; valid until the next step.
    std::string_view bytes(int column) const;
    QString text(int column) const;
    Key key(int column) const;

private:
    Connection& connection_;
    sqlite3_stmt* handle_;
    int parameter_ = 0;
    bool boundInPlace_ = false;
};

/// An open database file. Every failure of SQLite leaves it as a StorageError that names the file.
class Connection {
public:
    enum class Mode {
        Create,
        ReadWrite,
        ReadOnly,
        Frozen, ///< read-only, and without the side files through which SQLite learns of writers
    };

    /// How long a reader waits out the moments in which SQLite recovers or removes its log.
    static constexpr std::chrono::milliseconds usualPatience = std::chrono::seconds(30);

    /// `shownPath` is what messages call the file.
    Connection(const QString& systemPath, QString shownPath, Mode mode);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// For statements that are run seldom; several may be given at once.
    void execute(const QString& sql);
    /// The statement of this text, kept for as long as the connection.
    Statement& statement(std::string_view sql);
    /// The first column of the first row of such a statement.
    std::int64_t integer(std::string_view sql);

    /// Becomes the one writer, or fails as Busy at the deadline.
    void beginWriting(std::chrono::steady_clock::time_point deadline);
    bool inTransaction() const;
    /// Rolls back whatever is open.
    void abandonTransaction() noexcept;
    /// Waits until all that is committed has reached the disk.
    void syncLog();
    std::int64_t lastRowId() const;
    int changedRows() const;

    /// Whether a statement was compiled since forgetCompiling(). SQLite does that by itself to one that is
    /// run after any change of structure.
    bool hasCompiled() const { return compiled_; }
    void forgetCompiling() { compiled_ = false; }

    /// What SQLite's quick check of the pages and indexes finds wrong, each line once; empty when it finds
    /// nothing. Once `bound` has passed it stops where it is and gives what it has found by then.
    QStringList quickCheck(std::chrono::milliseconds bound);

    StorageError error(StorageError::Reason reason, const QString& detail = {}) const;

private:
    friend class Run;
    friend class Statement;

    void configure();
    void check(int result) const;
    bool waitAgain(int attempt);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
    QString shownPath_;
    std::map<std::string, Statement, std::less<>> statements_;
    std::optional<std::chrono::steady_clock::time_point> writerDeadline_;
    std::chrono::steady_clock::time_point waitingSince_;
    bool compiled_ = false;
};

} // namespace tavelorn::sqlite
