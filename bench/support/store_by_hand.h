#pragma once

#include "platform/values/error.h"

#include <sqlite3.h>

#include <QDir>

namespace tavelorn::bench {

/// The SQLite file of a firm's store, given the firm's folder and its store's folder below it.
inline QString storeFileIn(const QString& firmPath, QString storeFolder) {
    const QDir folder(firmPath + "/" + storeFolder.replace(u'\\', u'/'));
    return folder.filePath(folder.entryList({"*.DBC"}, QDir::Files).value(0));
}

/// A firm's SQLite store opened beside the program, for the hand-written query that a figure is measured
/// against: read-only, unless the statement is a write that the figure is measured against. Made with the
/// firm's folder and its store's folder below it.
class StoreByHand {
public:
    enum class Access { Reads, Writes };

    StoreByHand(const QString& firmPath, QString storeFolder, Access access = Access::Reads) {
        const QByteArray path = storeFileIn(firmPath, std::move(storeFolder)).toUtf8();
        const int flags = access == Access::Reads ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(path.constData(), &database_, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(database_);
            throw Error("The firm's store cannot be read by hand: " + QString::fromUtf8(path));
        }
    }
    ~StoreByHand() { sqlite3_close(database_); }
    StoreByHand(const StoreByHand&) = delete;
    StoreByHand& operator=(const StoreByHand&) = delete;

    sqlite3* get() const { return database_; }

private:
    sqlite3* database_ = nullptr;
};

} // namespace tavelorn::bench
