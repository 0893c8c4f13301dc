#pragma once

#include "core/writes/write_context.h"
#include "rules/refusals.h"

#include <map>

namespace tavelorn {

class Books;
class PendingLines;
class PendingSums;

/// Marks a row that a rule writes: it moves the sums and the ledger, but starts no follow-up of its own.
struct DerivedWrite : WriteContext {
    Books* books = nullptr;
};

/// A firm's books while one row is written, with everything that the rules write for it. Differences gather
/// here and reach their rows together in settle(). Nothing outlives the write, so nothing can go stale.
class Books {
public:
    explicit Books(const RowWrite& write);
    Books(const Books&) = delete;
    Books& operator=(const Books&) = delete;
    ~Books();

    Database& firm() const { return write_.database; }
    /// What the writer of the first row asked for.
    const WriteContext& context() const { return write_.context<WriteContext>(); }
    /// The flags for every row that a rule writes.
    const WriteFlags& derived() const { return derived_; }
    bool wrote(const RowWrite& write) const { return &write.flags == &derived_; }
    /// For a row that a rule writes as an ordinary writer would, with books and follow-ups of its own.
    WriteContext contextOfFollowUp() const;
    /// Whether this write keeps the ledger lines of documents.
    bool posts() const;

    /// The set of the table being written.
    QString set() const { return write_.set(); }
    /// Another table of that set, for tables that live together.
    Cursor open(TableStem table, const QString& tag = {}) const;

    /// The unit of a document. When there is none, a unit without a module, whose rows are blank.
    const Unit& unitOf(const DocumentNumber& document);
    /// The module's row for a document, or for the key of one of its items.
    const Record& moduleOf(const QString& key) { return unitOf(DocumentNumber(key)).moduleRow(); }
    /// The name of the table with the document's header; empty when its unit is unknown.
    QString headerTableOf(const DocumentNumber& document);
    /// A cursor that stands on the document's header.
    std::optional<Cursor> header(const DocumentNumber& document);
    /// The document's header as it is stored now, or null. It is read again only once its table has changed,
    /// so the many rows of a set that name one document read it once.
    const Record* headerRow(const DocumentNumber& document);

    PendingSums& sums() { return *sums_; }
    PendingLines& lines() { return *lines_; }
    /// Leaves work for settle(). Work of the same name is done once.
    void later(const QString& name, std::function<void()> work);
    /// Writes all that is pending, and all that this in turn makes pending.
    void settle();

    /// Logs the reason under the document's number and throws the Refusal that undoes the whole write.
    [[noreturn]] void refuse(Refused reason, const Record& row, const QString& key = {}) const;

private:
    DocumentNumber logKey() const;
    /// Through the caller's known units, where it lends them.
    std::optional<Unit> findUnit(const QString& name, const DocumentNumber& document) const;

    const RowWrite& write_;
    DerivedWrite derived_;
    std::map<QString, Unit> units_;
    struct KnownHeader {
        /// The header table, in upper case, and the version of it that `row` was read in.
        QString table;
        std::uint64_t version = 0;
        std::optional<Record> row;
    };
    std::map<QString, KnownHeader> headers_;
    std::map<QString, std::function<void()>> later_;
    std::unique_ptr<PendingSums> sums_;
    std::unique_ptr<PendingLines> lines_;
};

} // namespace tavelorn
