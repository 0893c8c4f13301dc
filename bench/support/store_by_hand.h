#pragma once

#include "platform/values/error.h"

#include <sqlite3.h>

#include <QDir>

namespace tavelorn::bench {

/// A firm's SQLite store opened read-only beside the program, for the hand-written query that a figure is
/// measured against. Made with the firm's folder and its store's folder below it.
class StoreByHand {
public:
    StoreByHand(const QString& firmPath, QString storeFolder) {
        const QDir folder(firmPath + "/" + storeFolder.replace(u'\\', u'/'));
        const QByteArray path = folder.filePath(folder.entryList({"*.DBC"}, QDir::Files).value(0)).toUtf8();
        if (sqlite3_open_v2(path.constData(), &database_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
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
