#pragma once

#include "platform/storage/sqlite/columns.h"
#include "platform/storage/sqlite/table_sql.h"
#include "platform/storage/table_shape.h"
#include "support/figures.h"

#include <optional>

namespace tavelorn {
class Database;
}

namespace tavelorn::bench {

/// The barest reads of key ranges that a firm's SQLite store allows, for a figure of such reads to be
/// measured against: what the store alone costs of the same rows. It is one connection of its own to the
/// store's file, with the store's settings, and so one page cache, as the program's store has for all its
/// tables; each read runs the statement that the store runs for a read of a key range by the tag, from the
/// range's first row to its last. No tables engine, cursor or record stands above it.
class StoreFloor {
public:
    /// Made with the firm's folder, as StoreByHand is.
    StoreFloor(const QString& firmPath, Database& database);

    class Read;

    /// How a range is read: in the order of the tag, or in stored order as a walk in stored order reads it,
    /// the numbers of its rows from the tag's index and then the rows from its first number to its last,
    /// each tested for the key, by one statement.
    enum class Order { ByTag, Stored };

    /// A table of the store read by a tag, for some of its fields.
    class Ranges {
    public:
        Ranges(StoreFloor& floor, const QString& table, const QString& tag, const QStringList& fields,
               Order order = Order::ByTag);

        /// The keys of the rows whose key begins with these pieces, as a seek or startingWith() asks for
        /// them.
        KeyRange range(const KeyPieces& pieces) const;

    private:
        friend class Read;

        SharedShape shape_;
        int tag_;
        std::vector<int> fields_;
        sqlite::Statement statement_;
        std::optional<sqlite::Statement> numbers_; ///< of the rows of a range, for a read in stored order
    };

    /// One read of a range: its rows one by one, in the order of the tag.
    class Read {
    public:
        Read(Ranges& ranges, const KeyRange& range);

        bool next() { return !empty_ && run_.step(); }
        /// The `field`th of the fields asked for, of a number field.
        Decimal number(int field) const;
        /// The same of a logical field.
        bool logical(int field) const;
        /// The same of a text field, as the store keeps it: valid until the next row.
        std::string_view text(int field) const { return run_.bytes(firstField + field); }

    private:
        /// The record number and the deleted mark come first.
        static constexpr int firstField = 2;

        Value field(int field) const;

        const Ranges& ranges_;
        sqlite::Run run_;
        bool empty_ = false;
    };

private:
    Database& database_;
    sqlite::Connection connection_;
};

/// How much longer the program takes beyond the store's own reads at the larger size than at the smaller: the
/// median seconds of a figure, less those of its floor timed in the same turns, at each size.
double beyondTheStore(const Turns& figure, const Turns& floor);

} // namespace tavelorn::bench
