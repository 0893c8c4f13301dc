#pragma once

#include "platform/storage/rows.h"
#include "platform/storage/table_shape.h"
#include "platform/tables/rules.h"

#include <iterator>
#include <span>

namespace tavelorn {

class CursorState;
class Database;
class Table;
class Walk;

enum class Direction { Ascending, Descending };

/// The order of a cursor, to be put back later.
struct Order {
    QString tag; ///< empty for stored order
    Direction direction = Direction::Ascending;

    bool operator==(const Order&) const = default;
};

using RowTest = std::function<bool(const Record&)>;
/// Changes a row, and answers whether it is to be written.
using RowEdit = std::function<bool(Record&)>;

/// A position in a table, with an order and a filter of its own.
///
/// It stands on a row or at the end, where every field is blank. The current row always shows this process's
/// writes, through whichever cursor they went; it shows another process's after a seek, top(), bottom(),
/// goTo() or refresh(), and inside a transaction. Deleted rows are passed over unless showDeleted() says not.
/// Until it is first read or moved, it stands on the first row of whatever order and filter it is given.
class Cursor {
public:
    explicit Cursor(std::shared_ptr<Table> table, const Order& order = {});
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    /// Another cursor on the same row, with the same order, range and filter but no relations.
    Cursor clone() const;
    /// This very cursor for another holder: the two move together, and it lasts until both are gone.
    Cursor twin() const { return Cursor(state_); }
    bool isTwinOf(const Cursor& other) const { return state_ == other.state_; }
    /// Another cursor on the same table, with nothing of this one's state.
    Cursor openAgain(const QString& tag = {}, Direction direction = Direction::Ascending) const;

    // The table

    const std::shared_ptr<Table>& table() const;
    /// "SKCISL01"
    QString tableName() const;
    SharedShape shape() const;
    /// Throws Error for a result that is stored nowhere.
    Database& database() const;
    bool has(FieldHandle field) const;
    bool has(const QString& field) const;
    bool hasTag(const QString& tag) const;
    /// A blank row with the fields' defaults, to be filled and inserted.
    Record newRecord() const;
    /// All rows of the table, deleted and filtered ones too.
    int rowCount() const;

    // The current row

    /// Valid until the cursor moves or the row is written; copy it to keep it.
    const Record& record() const;
    template <class T>
    T operator[](Field<T> field) const {
        return record()[field];
    }
    /// 0 at the end.
    RecordNumber recordNumber() const;
    bool isDeleted() const;
    bool atEnd() const;
    /// The last step back found no row, and the cursor stayed on the first; or there are no rows.
    bool atBeginning() const;
    /// It stands where top() leaves it, on the first row or at the end of a view that shows none, and knows
    /// so without reading: top(), or a step back that found no row, brought it here, and neither the order,
    /// range and filter nor the table have changed since. A filter that reads something else is taken to
    /// list what it listed then.
    bool isAtTop() const;
    /// The last move was a search, and it found what it looked for.
    bool found() const;
    /// Evaluates as if this cursor were selected: its fields are the bare names, and RECNO() is its row's.
    /// The selection stays as it was, whatever the formula calls.
    Value evaluate(const Formula& formula) const;
    /// Runs `work` with the cursor showing a row that was read earlier, and related cursors following that
    /// row. Nothing is read, and `work` cannot move the cursor.
    void whileShowing(const StoredRow& row, const std::function<void()>& work) const;

    // Moving. Each answers whether it reached a row; a search that fails leaves the cursor at the end.

    bool top();
    bool bottom();
    /// After the current row's key was rewritten, this goes on from the place that the row had.
    bool next();
    bool previous();
    bool skip(int rows);
    /// Whatever the range and the filter say, and to a deleted row too.
    bool goTo(RecordNumber number);
    void goToEnd();
    /// Reads the current row again.
    void refresh();

    /// To the first row whose key has these leading pieces; see KeyFormula::range().
    ///     state.seek(location, code)    items.seek(doklad)    partners.seek(Prefix{typed})
    template <class... Pieces>
    bool seek(const Pieces&... pieces) {
        return seekKey({KeyPiece(pieces)...});
    }
    /// To the last such row.
    template <class... Pieces>
    bool seekLast(const Pieces&... pieces) {
        return seekLastKey({KeyPiece(pieces)...});
    }
    /// Like seek(), but when there is no such row the cursor stands on the one that would follow it.
    /// found() tells the two cases apart.
    template <class... Pieces>
    bool seekNearest(const Pieces&... pieces) {
        return seekNearestKey({KeyPiece(pieces)...});
    }
    bool seekKey(const KeyPieces& pieces);
    bool seekLastKey(const KeyPieces& pieces);
    bool seekNearestKey(const KeyPieces& pieces);
    /// As formulas and relations seek: by a value of the whole key, of which a text is only the beginning.
    bool seekValue(const Value& value);
    /// To the first row that passes the test, reading from the top.
    bool locate(const RowTest& test);
    /// The same for a formula, which narrows what is read as a filter does.
    bool locateFor(const Formula& condition);

    // Walking. A walk moves this cursor, so its body may update() or remove() the current row. It meets each
    // row once, also when the body rewrites keys of the tag that it follows, or moves, re-orders or
    // filters the cursor. It does not meet rows that are appended after it began. One that runs to its end
    // leaves the cursor at the end.

    Walk all();
    template <class... Pieces>
    Walk startingWith(const Pieces&... pieces);
    /// From the keys that begin with `first` to those that begin with `last`, both included. `first` is
    /// the lower one in a descending order too.
    Walk between(const KeyPieces& first, const KeyPieces& last);

    // Order and visibility. None of these leaves the current row.

    /// A tag of the table or a private index of this cursor; empty for stored order. Lifts the range.
    Cursor& orderBy(const QString& tag, Direction direction = Direction::Ascending);
    Cursor& orderBy(const Order& order);
    Order order() const;
    /// Null in stored order.
    const KeyFormula* key() const;

    /// Makes an index that only this cursor and its clones have, of the rows that meet `condition`, and
    /// orders by it. It follows later writes, so its formulas must not need lent variables. One of the same
    /// name is replaced.
    Cursor& addIndex(const QString& name, const Formula& key, const Formula& condition = {});
    /// A cursor that was ordered by it goes back to stored order.
    void removeIndex(const QString& name);

    /// Shows only the rows whose key in the present order has these leading pieces; none lifts the range.
    /// Unlike a filter it never reads the other rows.
    Cursor& setRange(const KeyPieces& pieces);
    Cursor& setKeyRange(const KeyRange& range);

    /// Replaces the filter; the empty formula lifts it. Conditions on the leading fields of the present order
    /// narrow what is read. In it, this cursor's alias, its relations and RECNO() mean the row being tested.
    Cursor& setFilter(const Formula& condition);
    /// A filter written in C++. It holds beside the formula; a null one lifts it.
    Cursor& setTest(RowTest test);
    const Formula& filter() const;
    Cursor& showDeleted(bool shown = true);
    /// Stays the same until the order, the range or a filter is set.
    std::shared_ptr<const void> viewIdentity() const;

    // Writing. Each write runs the table's rules and is whole or nothing. Afterwards the cursor stands on the
    // written row as it is stored, with whatever the rules put into it.

    /// Appends a row with the fields that `values` shares with the table; the others get their defaults.
    const Record& insert(const Record& values, const WriteFlags& flags = {});
    const Record& insert(const Changes& values, const WriteFlags& flags = {});
    /// Changes these fields of the row as it is stored now, and no others. Throws Error at the end.
    const Record& update(const Changes& changes, const WriteFlags& flags = {});
    /// Changes every field that `values` shares with the table.
    const Record& update(const Record& values, const WriteFlags& flags = {});
    /// Lets `change` edit the row as it is stored now, with no other writer in between:
    ///     state.modify([&](Record& row) { row.add(skstlo::stav, quantity); });
    const Record& modify(const std::function<void(Record&)>& change, const WriteFlags& flags = {});
    /// Sets these fields of the rows of these numbers that pass `test` as they are stored now, and are not
    /// deleted, all in one write, as the rules of the table allow (see Rule). The cursor stays on its row,
    /// read anew. Answers the rows as they were before, of those it changed.
    std::vector<Record> updateRows(std::span<const RecordNumber> numbers, const Changes& changes,
                                   const RowTest& test, const WriteFlags& flags = {});
    /// The same, with each row changed by `edit`, which may see a row twice where the rules take no sets.
    std::vector<Record> updateRows(std::span<const RecordNumber> numbers, const RowEdit& edit,
                                   const WriteFlags& flags = {});
    /// The same for rows that the caller has read whole in the write's transaction, or knows to be unchanged
    /// since, which are then not read again.
    std::vector<Record> updateRows(std::span<const StoredRow> asStored, const RowEdit& edit,
                                   const WriteFlags& flags = {});
    /// Marks the row deleted.
    void remove(const WriteFlags& flags = {});
    void recall(const WriteFlags& flags = {});

    /// For the table engine itself.
    explicit Cursor(std::shared_ptr<CursorState> state);
    const std::shared_ptr<CursorState>& state() const { return state_; }

private:
    std::shared_ptr<CursorState> state_;
};

/// The rows of a range, for a range-based `for`. It keeps the cursor's state alive, so it may be taken from a
/// temporary: `for (const Record& row : unit.open(skjelo::table, "lokace").all())`. The record that the loop
/// gets is a copy, which the body's writes and moves leave as it was.
class Walk {
public:
    class Iterator {
    public:
        explicit Iterator(Walk& walk) : walk_(&walk) {}
        const Record& operator*() const { return walk_->current(); }
        Iterator& operator++() {
            walk_->advance();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return walk_->isOver(); }

    private:
        Walk* walk_;
    };

    Walk(std::shared_ptr<CursorState> cursor, KeyRange range);
    Walk(Walk&&) noexcept;
    ~Walk();

    Iterator begin();
    std::default_sentinel_t end() const { return {}; }

    /// Lets the rows come in the order the table keeps them, not in the order of keys, for a reader that sums
    /// or groups them and does not write the table meanwhile: a long range whose rows lie scattered over a
    /// large table is then read several times faster. The rows are the same.
    Walk& inStoredOrder() &;
    /// By value, so that a loop over it keeps it alive.
    Walk inStoredOrder() && { return std::move(inStoredOrder()); }

    std::vector<Record> records();
    /// The rows with only these fields read, the others blank: for a reader of many rows that needs a few of
    /// their fields, which it then reads several times faster.
    std::vector<Record> records(std::vector<NameId> fields);
    /// The same rows one at a time, for a reader of more rows than it should hold at once.
    void forEach(std::vector<NameId> fields, const std::function<void(const Record&)>& visit);
    int count();
    Decimal sum(Field<Decimal> field);

private:
    struct Progress;

    const Record& current() const;
    void advance();
    bool isOver() const;

    std::unique_ptr<Progress> progress_;
};

template <class... Pieces>
Walk Cursor::startingWith(const Pieces&... pieces) {
    const KeyPieces leading{KeyPiece(pieces)...};
    return between(leading, leading);
}

/// Puts a cursor back on its row and in its order and range when the scope ends, and with it the cursors that
/// follow it.
class KeepPlace {
public:
    explicit KeepPlace(Cursor& cursor);
    KeepPlace(const KeepPlace&) = delete;
    KeepPlace& operator=(const KeepPlace&) = delete;
    ~KeepPlace();

private:
    struct Place;
    std::unique_ptr<Place> place_;
};

} // namespace tavelorn
