#pragma once

#include "platform/storage/store.h"

// The small file `<NAME>.DBS` that stands in a folder for a store on a server: where the server is, the libpq
// way, and which schema is the store.

namespace tavelorn::postgres {

struct Pointer {
    QString server;
    QString schema;
};

inline constexpr const char* pointerSuffix = ".DBS";

/// The path of the folder's pointer, or nothing.
std::optional<QString> pointerIn(const QString& folder);

/// Throws StorageError for a pointer that cannot be read or names no schema.
Pointer readPointer(const QString& path);
std::unique_ptr<Store> openPointed(const QString& pointerPath);
/// Drops the schema with all its tables, and then the pointer.
void removePointed(const QString& pointerPath);

} // namespace tavelorn::postgres
