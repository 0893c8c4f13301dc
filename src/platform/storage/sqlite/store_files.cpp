// Finding, making and opening the files of a store: <NAME>.DBC holds the data and <NAME>.LCK the locks. While
// the store is open, and after a crash, SQLite keeps its log in <NAME>.DBC-wal and <NAME>.DBC-shm. The signs
// of life are <sign>.UID beside them.

#include "platform/files/file_systems.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/storage/postgres/pointer.h"
#include "platform/storage/sqlite/sqlite_store.h"
#include "platform/storage/store_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace tavelorn {
namespace {

using namespace sqlite;
using Reason = StorageError::Reason;

struct StoreFiles {
    StoreFiles(const QString& folder, const QString& name)
        : shown(asFolder(folder) + name + ".DBC"), data(resolvePath(shown)),
          locks(resolvePath(asFolder(folder) + name + ".LCK")) {}

    QString log() const { return data + "-wal"; }
    QString logIndex() const { return data + "-shm"; }
    /// Where the signs of life are kept.
    QString folder() const { return QFileInfo(data).path() + u'/'; }

    bool areWritable() const {
        const auto isWritable = [](const QString& path) {
            return !QFile::exists(path) || QFileInfo(path).isWritable();
        };
        return isWritable(QFileInfo(data).path()) && isWritable(data) && isWritable(locks);
    }

    QString shown;
    QString data;
    QString locks;
};

/// Built under another name, so that nobody ever finds half a store.
void makeEmptyStore(const StoreFiles& files) {
    const QString unfinished = files.data + "-new";
    const auto removeUnfinished = [&] {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(unfinished + suffix);
    };
    removeUnfinished();
    const auto cleanUp = qScopeGuard(removeUnfinished);
    // SQLite gives its log and journal files the mode of the data file, whatever the process's mask.
    makeGroupFile(unfinished);
    {
        Connection connection(unfinished, files.shown, Connection::Mode::Create);
        Catalogue(connection).install();
    }
    // The log of an earlier store of this name would be replayed into the new one.
    removeFile(files.log());
    removeFile(files.logIndex());
    renamePath(unfinished, files.data);
}

/// SQLite's locks do not hold on a share that another machine serves, so workstations would damage the file.
void refuseNetworkShare(const QString& folder, const QString& shown) {
    if (isOnNetworkShare(folder))
        throw StorageError(
            Reason::Other,
            QString("Databáze %1 je na síťovém disku, kde by ji práce z více počítačů poškodila. "
                    "Data pro více pracovišť patří na databázový server; jak jej nastavit, "
                    "popisuje příručka správce (docs/administration.md).")
                .arg(shown));
}

Connection::Mode modeFor(const StoreFiles& files) {
    if (files.areWritable())
        return Connection::Mode::ReadWrite;
    // A reader cannot make the log's files here, or would leave them behind. Without them nobody is writing.
    return QFile::exists(files.log()) ? Connection::Mode::ReadOnly : Connection::Mode::Frozen;
}

std::optional<QString> sqliteNameIn(const QString& folder) {
    const QStringList files = folderExists(folder) ? listFiles(folder, "*.DBC") : QStringList();
    return files.isEmpty() ? std::nullopt : std::optional(upper(baseNameOf(files.front())));
}

/// The folder's pointer to a store on a server, unless an SQLite file is there too, which wins.
std::optional<QString> pointerIn(const QString& folder) {
    return sqliteNameIn(folder) ? std::nullopt : postgres::pointerIn(folder);
}

/// The server of the nearest folder above that holds a store, when that store is on one.
std::optional<QString> serverAbove(const QString& folder) {
    QDir above(QFileInfo(resolvePath(folder)).absoluteFilePath());
    while (above.cdUp()) {
        const QString path = above.path();
        if (sqliteNameIn(path))
            return std::nullopt;
        if (const std::optional<QString> pointer = postgres::pointerIn(path))
            return postgres::readPointer(*pointer).server;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> storeNameIn(const QString& folder) {
    if (const std::optional<QString> name = sqliteNameIn(folder))
        return name;
    const std::optional<QString> pointer = postgres::pointerIn(folder);
    return pointer ? std::optional(upper(baseNameOf(*pointer))) : std::nullopt;
}

bool isStorePointer(const QString& fileName) {
    return matchesMask(fileName, QString("*") + postgres::pointerSuffix);
}

std::unique_ptr<Store> openStore(const QString& folder) {
    if (const std::optional<QString> pointer = pointerIn(folder))
        return postgres::openPointed(*pointer);
    return onFiles(folder, [&] {
        const std::optional<QString> name = sqliteNameIn(folder);
        if (!name)
            throw storeError(Reason::Missing, folder.isEmpty() ? startFolder() : folder);
        const StoreFiles files(folder, *name);
        refuseNetworkShare(folder, files.shown);
        const Connection::Mode mode = modeFor(files);

        auto connection = std::make_unique<Connection>(files.data, files.shown, mode);
        Catalogue(*connection).verify();
        auto locks =
            mode == Connection::Mode::ReadWrite ? std::make_unique<StoreLocks>(files.locks) : nullptr;
        if (locks && !locks->tryEnter())
            throw storeInUseError(files.shown);
        return std::make_unique<SqliteStore>(std::move(connection), std::move(locks), files.folder());
    });
}

std::unique_ptr<Store> createStore(const QString& folder, const QString& name) {
    if (const std::optional<QString> server = serverAbove(folder))
        return createServerStore(folder, *server, name);
    return createFileStore(folder, name);
}

std::unique_ptr<Store> createStoreLike(const QString& folder, const QString& model, const QString& name) {
    if (const std::optional<QString> pointer = pointerIn(model))
        return createServerStore(folder, postgres::readPointer(*pointer).server, name);
    return createFileStore(folder, name);
}

std::unique_ptr<Store> createFileStore(const QString& folder, const QString& name) {
    onFiles(folder, [&] {
        const auto checkNoStore = [&] {
            if (const std::optional<QString> existing = storeNameIn(folder))
                throw StorageError(Reason::Other,
                                   QString("Ve složce %1 už je databáze %2.").arg(folder, *existing));
        };
        checkNoStore();
        makeGroupFolder(folder);
        const StoreFiles files(folder, upper(name));
        refuseNetworkShare(folder, files.shown);
        if (!files.areWritable())
            throw storeError(Reason::ReadOnly, files.shown);

        const auto deadline = std::chrono::steady_clock::now() + Connection::usualPatience;
        const auto make = [&] {
            checkNoStore(); // another process may have had its turn first
            makeEmptyStore(files);
        };
        if (!StoreLocks(files.locks).inTurn(deadline, make))
            throw storeError(Reason::Busy, files.shown);
    });
    return openStore(folder);
}

void removeStore(const QString& folder) {
    if (const std::optional<QString> pointer = pointerIn(folder))
        return postgres::removePointed(*pointer);
    const std::optional<QString> name = sqliteNameIn(folder);
    if (!name)
        return;
    const StoreFiles files(folder, *name);
    for (const QString& file : {files.data, files.log(), files.logIndex(), files.locks})
        onFiles(folder, [&] { removeFile(file); });
}

} // namespace tavelorn
