#pragma once

#include "platform/storage/store.h"
#include "platform/tables/cursor.h"

#include <any>
#include <map>

namespace tavelorn {

class ReadCache;

/// The tables of one folder, as everything above the storage uses them. A process has one Database per
/// folder, so all its cursors see each other's writes and share the transaction. Table names may be in any
/// case, with or without ".DBF".
class Database : public std::enable_shared_from_this<Database> {
public:
    /// Stays open until close(). Throws StorageError when the folder holds no store.
    static Database& at(const QString& folder);
    static bool existsAt(const QString& folder);
    /// Throws StorageError when the folder holds a store already.
    static Database& createAt(const QString& folder, const QString& name = "YKSYSTEM");
    /// The same, in a store of the kind that the folder `model` holds (createStoreLike).
    static Database& createLike(const QString& folder, const QString& model,
                                const QString& name = "YKSYSTEM");
    /// For a folder that gets tables as they are needed, such as a user's.
    static Database& atOrCreate(const QString& folder);
    /// Lets go of the folder's files, so that it can be moved or used exclusively. A cursor that is still
    /// open on it throws when it is used.
    static void close(const QString& folder);
    /// Also drops the temporary tables.
    static void closeAll();

    /// Holds the temporary tables, in memory, by name until they are dropped.
    static Database& temporary();

    /// Keeps what is read of the tables of these stems ("SYPRIS"), and of no others, in every store for as
    /// long as they do not change. For the few that are read far more often than written.
    static void cacheReadsOf(const QStringList& stems);

    /// How long a writer waits for another one, unless its transaction says otherwise.
    static void setPatience(std::chrono::milliseconds patience);
    static std::chrono::milliseconds patience();

    ~Database();

    /// As it was first opened: "DATA\".
    const QString& folder() const;

    /// Costs no I/O. The cursor stands on the first row in the order of `tag`, or in stored order. Throws
    /// Error when there is no such table or tag.
    Cursor open(const QString& table, const QString& tag = {}, Direction direction = Direction::Ascending);

    /// Asked for at each line of a document, it notices others' commits as a cache does: a table that another
    /// process made is found at once, and one that it dropped once the store has heard of the commit.
    bool has(const QString& table);
    /// The tables whose file names fit the mask: "??????00.DBF".
    QStringList tables(const QString& mask = "*");
    /// Throws StorageError when there is no such table.
    TableDefinition definition(const QString& table);

    void create(const TableDefinition& definition);
    void alter(const TableDefinition& definition);
    void empty(const QString& table);
    void drop(const QString& table);
    /// With its tags, record numbers and deleted rows. No rules run.
    void copyTable(const QString& table, Database& target, const QString& newName);
    /// A consistent snapshot of everything, as a new store. A failure leaves none.
    Database& copyTo(const QString& folder, const QString& name = "YKSYSTEM");

    QString comment();
    void setComment(const QString& comment);
    /// Throws StorageError (Damaged) when the store finds a page damaged within `bound` (Store::checkPages).
    void checkPages(std::chrono::milliseconds bound) { store().checkPages(bound); }

    /// For the table engine itself.
    Store& store();
    bool isOpen() const { return bool(store_); }
    /// False for temporary and scratch tables, which no other process sees.
    bool isShared() const { return shared_; }
    static std::shared_ptr<Database> inMemory();
    /// Null unless the table's reads are kept.
    ReadCache* readCacheOf(const QString& table);
    /// What `work` makes of the table's rows alone, such as the answer to a look-up that takes several
    /// reads. Where the table's reads are kept, so is the answer, under `key`, until the table changes.
    QString derivedFrom(const QString& table, const QByteArray& key, const std::function<QString()>& work);
    /// What a layer above builds once of the folder's tables and keeps while the folder is open, under a name
    /// of its own; empty until it is first set. It goes with close(), so that a run that works in one firm
    /// after another holds only what it keeps of those still open, and a firm opened again is built anew.
    std::any& keptWhileOpen(const QString& name);

private:
    Database(QString folder, std::unique_ptr<Store> store, bool shared);

    static Database& adopt(const QString& folder, std::unique_ptr<Store> store);
    /// Of the store and all that is kept of it.
    void letGo();

    QString folder_;
    std::unique_ptr<Store> store_;
    bool shared_;
    std::unique_ptr<ReadCache> cache_;
    std::map<QString, std::any> kept_;
};

/// By path: "MAIN\SYERHL00". A name without a folder is a temporary table when there is one of that name, and
/// otherwise a table of the start folder. A generated name ("_A81K2P0") finds its temporary table in any
/// folder.
Cursor openTable(const QString& path, const QString& tag = {}, Direction direction = Direction::Ascending);
bool tableExists(const QString& path);

/// A cursor on a new table in memory, which ends with the last cursor on it. Its name is a generated one.
Cursor makeScratchTable(std::vector<FieldDefinition> fields, std::vector<TagDefinition> tags = {});

} // namespace tavelorn
