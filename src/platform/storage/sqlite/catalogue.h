#pragma once

#include "platform/storage/sqlite/connection.h"

namespace tavelorn::sqlite {

/// The definitions of a store's tables and its comment, kept in tables whose names begin with "catalogue$".
class Catalogue {
public:
    explicit Catalogue(Connection& connection) : connection_(connection) {}

    /// Turns a new database file into an empty store.
    void install();
    /// Throws unless the file is a store in a format that this version knows.
    void verify();

    QStringList tableNames();
    /// Takes several statements, so it belongs inside a transaction or a snapshot.
    std::optional<TableDefinition> find(const QString& table);
    void add(const TableDefinition& definition);
    void remove(const QString& table);

    QString comment();
    void setComment(const QString& comment);

private:
    Connection& connection_;
};

} // namespace tavelorn::sqlite
