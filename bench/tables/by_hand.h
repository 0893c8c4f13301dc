#pragma once

#include "platform/tables/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tavelorn::bench {

/// The yardstick: what a careful programmer would write for the sample table with SQLite alone. It works on
/// the same file with the same settings, and reads every field of a row into a plain member of its C++ type.
class ByHand {
public:
    explicit ByHand(Database& database);
    ByHand(const ByHand&) = delete;
    ByHand& operator=(const ByHand&) = delete;
    ~ByHand();

    /// Each gives the quantities that it has read.
    Decimal seek(const QString& key);
    Decimal scan();
    /// Finds a row, and commits its new quantity and date with the key that holds the date.
    void write(const QString& key, Decimal quantity, Date date);

private:
    struct Cell {
        QString text;
        Decimal number;
        Date date;
        bool logical = false;
    };

    sqlite3_stmt* prepare(const QString& sql);
    bool step(sqlite3_stmt* statement);
    void run(sqlite3_stmt* statement);
    void readRow(sqlite3_stmt* statement);

    SharedStructure structure_;
    int quantity_;
    std::vector<Cell> cells_;
    qint64 number_ = 0;

    sqlite3* connection_ = nullptr;
    sqlite3_stmt *seek_, *scan_, *begin_, *update_, *commit_;
};

} // namespace tavelorn::bench
