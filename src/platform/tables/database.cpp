/*
 * Keeps one Database per open folder in a process-wide registry and passes table work on to that
 * folder's store. A lookup tries the path as it was spelled, then its cleaned form, and only then
 * opens a store and registers it. Creating, altering, emptying, dropping and copying tables run in
 * a Transaction on the database that is changed. Closing takes the store away but keeps the
 * Database object, so later use through an old reference throws.
 */
#include "platform/tables/database.h"

#include "platform/files/paths.h"
#include "platform/tables/engine/read_cache.h"
#include "platform/tables/engine/stored_table.h"
#include "platform/tables/transaction.h"

#include <QDir>
#include <QSet>

namespace tavelorn {
namespace {

struct OpenDatabases {
    // Owns the open databases, by the path that placeOf() gives. `bySpelling` only points at them,
    // so code that takes an entry out of here must clear that map too, or findOpen() would go on
    // returning a closed database.
    QHash<QString, std::shared_ptr<Database>> byPlace;
    /// By the path as it was given, which holds only while the start folder is `spelledFrom`.
    QHash<QString, Database*> bySpelling;
    QString spelledFrom;
    /// Kept without their stores, so that a reference that someone still holds fails clearly.
    std::vector<std::shared_ptr<Database>> closed;
};

OpenDatabases& openDatabases() {
    static OpenDatabases all;
    return all;
}

std::chrono::milliseconds writersPatience = TransactionOptions().patience;
QSet<QString> cachedStems;

QString placeOf(const QString& folder) {
    // Makes spellings of one folder meet in one key: cleanPath() turns both "x/DATA/" and
    // "x/./DATA" into "x/DATA".
    return QDir::cleanPath(resolvePath(folder));
}

Database* findOpen(const QString& folder) {
    OpenDatabases& open = openDatabases();
    // A relative path means another folder once the start folder has changed, so the remembered
    // spellings go before any is looked up.
    if (const QString start = startFolder(); start != open.spelledFrom) {
        open.bySpelling.clear();
        open.spelledFrom = start;
    }
    if (Database* known = open.bySpelling.value(folder))
        return known;
    Database* database = open.byPlace.value(placeOf(folder)).get();
    // Only hits are remembered. A folder that is opened after a miss is then still found by its
    // place.
    if (database)
        open.bySpelling.insert(folder, database);
    return database;
}

// The form in which names reach the store: " sypris00.dbf " becomes "SYPRIS00".
QString catalogueName(const QString& table) {
    const QString name = upper(table.trimmed());
    return name.endsWith(u".DBF") ? name.chopped(4) : name;
}

bool isTemporary(const QString& path) {
    const QString name = fileNameOf(path);
    // Either way the table must exist among the temporary ones. A name such as "_A81K2P0" that is
    // not there is looked for in its folder like any other.
    return (name.startsWith(u'_') || folderOf(path).isEmpty()) && Database::temporary().has(name);
}

/// Gives a change of the catalogue the patience that writes of rows have.
void transact(Database& database, const std::function<void(Store&)>& change) {
    Transaction transaction(database);
    change(database.store());
    // Reached only when `change` returns; an exception from it leaves without a commit.
    transaction.commit();
}

} // namespace

Database::Database(QString folder, std::unique_ptr<Store> store, bool shared)
    : folder_(std::move(folder)), store_(std::move(store)), shared_(shared) {}

Database::~Database() = default;

Database& Database::adopt(const QString& folder, std::unique_ptr<Store> store) {
    close(folder); // one whose files were removed under it
    // The constructor is private, so std::make_shared could not call it.
    const std::shared_ptr<Database> database(new Database(asFolder(folder), std::move(store), true));
    openDatabases().byPlace.insert(placeOf(folder), database);
    return *database;
}

Database& Database::at(const QString& folder) {
    Database* open = findOpen(folder);
    // The store is opened before adopt() is entered, so a failure to open leaves the registry as
    // it was.
    return open ? *open : adopt(folder, openStore(folder));
}

bool Database::existsAt(const QString& folder) {
    return findOpen(folder) || storeNameIn(folder);
}

Database& Database::createAt(const QString& folder, const QString& name) {
    return adopt(folder, createStore(folder, name));
}

Database& Database::createLike(const QString& folder, const QString& model, const QString& name) {
    return adopt(folder, createStoreLike(folder, model, name));
}

Database& Database::atOrCreate(const QString& folder) {
    if (existsAt(folder))
        return at(folder);
    try {
        return createAt(folder);
    } catch (const StorageError&) {
        // The failure counts only if there is still no store; otherwise the one that appeared in
        // between is opened.
        if (!existsAt(folder))
            throw;
        return at(folder); // another process was quicker
    }
}

void Database::close(const QString& folder) {
    OpenDatabases& open = openDatabases();
    // take() answers null for a folder that is not open, and closing it then does nothing.
    if (const std::shared_ptr<Database> database = open.byPlace.take(placeOf(folder))) {
        database->letGo();
        open.closed.push_back(database);
        // Several spellings may lead to the database just closed, so they are dropped together and
        // found anew.
        open.bySpelling.clear();
    }
}

void Database::closeAll() {
    OpenDatabases& open = openDatabases();
    // The registry is emptied before the first database lets go, so the loop runs over a map that
    // nobody else can reach.
    for (const std::shared_ptr<Database>& database : std::exchange(open.byPlace, {})) {
        database->letGo();
        open.closed.push_back(database);
    }
    open.bySpelling.clear();
    // The temporary database is not in the registry. It stays open and loses only its tables.
    for (const QString& table : temporary().tables())
        temporary().drop(table);
}

std::shared_ptr<Database> Database::inMemory() {
    return std::shared_ptr<Database>(new Database({}, makeMemoryStore(), false));
}

Database& Database::temporary() {
    static const std::shared_ptr<Database> database = inMemory();
    return *database;
}

void Database::cacheReadsOf(const QStringList& stems) {
    cachedStems.clear();
    for (const QString& stem : stems)
        cachedStems.insert(stem.toUpper());
}

/// A table's name is its stem and the two characters of its set, or its stem alone for one of no set.
ReadCache* Database::readCacheOf(const QString& table) {
    // With the stem "SYPRIS", the tables "SYPRIS" and "SYPRIS00" are kept, but "SYPRIS001" is not,
    // as it shortens to "SYPRIS0". The name must already be in the form of catalogueName(), since
    // the stems are held in upper case.
    if (!shared_ || (!cachedStems.contains(table) && (table.size() <= 2 || !cachedStems.contains(table.chopped(2)))))
        return nullptr;
    if (!cache_)
        cache_ = std::make_unique<ReadCache>();
    return cache_.get();
}

QString Database::derivedFrom(const QString& table, const QByteArray& key,
                              const std::function<QString()>& work) {
    const QString name = catalogueName(table);
    if (ReadCache* cache = readCacheOf(name))
        return cache->derived(store(), name, key, work);
    return work();
}

std::any& Database::keptWhileOpen(const QString& name) {
    store(); // refuses a closed folder
    // A std::map leaves its elements in place when others are added, so the reference holds until
    // letGo() clears the map.
    return kept_[name];
}

void Database::letGo() {
    // From here on store() throws; `folder_` stays, for its message.
    store_.reset();
    cache_.reset();
    kept_.clear();
}

void Database::setPatience(std::chrono::milliseconds patience) {
    writersPatience = patience;
}

std::chrono::milliseconds Database::patience() {
    return writersPatience;
}

const QString& Database::folder() const {
    return folder_;
}

Store& Database::store() {
    if (!store_)
        throw StorageError(StorageError::Reason::Missing,
                           QString("Databáze ve složce „%1“ už byla zavřena.").arg(folder_));
    return *store_;
}

Cursor Database::open(const QString& table, const QString& tag, Direction direction) {
    return Cursor(std::make_shared<StoredTable>(shared_from_this(), catalogueName(table)), {tag, direction});
}

bool Database::has(const QString& table) {
    store().noticeCommits();
    return bool(store().shape(catalogueName(table)));
}

QStringList Database::tables(const QString& mask) {
    QStringList names = store().tableNames();
    names.removeIf([&](const QString& name) {
        return !matchesMask(name, mask) && (name.contains(u'.') || !matchesMask(name + ".DBF", mask));
    });
    return names;
}

TableDefinition Database::definition(const QString& table) {
    store().catchUp();
    return StoredTable(shared_from_this(), catalogueName(table)).shape()->definition();
}

void Database::create(const TableDefinition& definition) {
    transact(*this, [&](Store& store) { store.create(definition.named(catalogueName(definition.name))); });
}

void Database::alter(const TableDefinition& definition) {
    transact(*this, [&](Store& store) { store.alter(definition.named(catalogueName(definition.name))); });
}

void Database::empty(const QString& table) {
    transact(*this, [&](Store& store) { store.empty(catalogueName(table)); });
}

void Database::drop(const QString& table) {
    transact(*this, [&](Store& store) { store.drop(catalogueName(table)); });
}

void Database::copyTable(const QString& table, Database& target, const QString& newName) {
    transact(target, [&](Store& to) {
        // Qualified because the member of the same name hides the free function. The transaction
        // around it is the target's.
        tavelorn::copyTable(store(), catalogueName(table), to, catalogueName(newName));
    });
}

Database& Database::copyTo(const QString& folder, const QString& name) {
    Store& source = store();
    // Stays outside the try: when the folder already holds a store this throws, and the handler
    // below would remove that store.
    Database& copy = createAt(folder, name);
    try {
        copyStore(source, copy.store());
    } catch (...) {
        // The half-made copy lets go of its files before they are removed.
        close(folder);
        removeStore(folder);
        throw;
    }
    return copy;
}

QString Database::comment() {
    return store().comment();
}

void Database::setComment(const QString& comment) {
    transact(*this, [&](Store& store) { store.setComment(comment); });
}

Cursor openTable(const QString& path, const QString& tag, Direction direction) {
    Database& database = isTemporary(path) ? Database::temporary() : Database::at(folderOf(path));
    return database.open(fileNameOf(path), tag, direction);
}

bool tableExists(const QString& path) {
    const QString folder = folderOf(path);
    // existsAt() comes first because at() throws for a folder without a store.
    return isTemporary(path) || (Database::existsAt(folder) && Database::at(folder).has(fileNameOf(path)));
}

Cursor makeScratchTable(std::vector<FieldDefinition> fields, std::vector<TagDefinition> tags) {
    const TableDefinition definition{uniqueName(8), std::move(fields), std::move(tags), true};
    const std::shared_ptr<Database> database = Database::inMemory();
    database->create(definition);
    return database->open(definition.name);
}

} // namespace tavelorn
