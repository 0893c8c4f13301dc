#pragma once

#include "platform/forms/lists/shown_row.h"
#include "platform/values/record.h"

#include <chrono>
#include <deque>
#include <functional>

namespace tavelorn {

class Cursor;

/// One row of a combo box or a list box.
struct Item {
    using Fields = std::vector<std::optional<FieldDefinition>>;

    Item(const char* text) : cells{Value(text)} {}
    Item(QString text) : cells{Value(std::move(text))} {}
    Item(std::initializer_list<Value> cells) : cells(cells) {}
    explicit Item(std::vector<Value> cells) : cells(std::move(cells)) {}

    /// Empty text for a column that it lacks.
    Value cell(int column) const;
    ShownCell shown(int column) const;

    std::vector<Value> cells;
    Record record; ///< the whole row, when it came from a cursor
    bool checked = false;
    bool selected = false;
    std::shared_ptr<const Fields> fields; ///< of the cells that are fields of that row
};

/// The rows of a combo box or a list box, counted from 0:
///     {"Ano", "Ne"}     {{"P", "Příjem"}, {"V", "Výdej"}}     Items::of(locations, {skjelo::lokace,
///     skjelo::loknazev})
class Items {
public:
    Items() = default;
    Items(std::initializer_list<Item> items) : items_(items) {}
    Items(const QStringList& texts);
    static Items of(const Array& array);
    /// The rows that the cursor lists, read by a clone of it and only as far as they are needed.
    static Items of(const Cursor& cursor, std::initializer_list<FieldHandle> fields);
    /// The columns are fields or formulas.
    static Items of(const Cursor& cursor, const QStringList& columns);

    /// Whether there is such a row; reads up to it.
    bool has(int index) const;
    /// Reads them all.
    int count() const;
    int countRead() const { return static_cast<int>(items_.size()); }
    /// Throws Error when there is no such row.
    const Item& operator[](int index) const;
    Item& operator[](int index);

    /// The first row with this value in the column; -1 when there is none.
    int indexOf(const Value& value, int column = 0) const;
    /// The first row whose column, as it is shown, begins so in any letter case; -1 when there is none.
    int indexStartingWith(const QString& text, int column = 0) const;

    void add(Item item);
    void insert(int index, Item item);
    void remove(int index);
    void move(int from, int to);

private:
    mutable std::deque<Item> items_;
    mutable std::function<std::optional<Item>(int index)> read_; // null once all are read
};

/// Finds a row by the characters that the user types one after another.
class TypeAhead {
public:
    /// The row that begins with all typed since the last pause; -1 when there is none.
    int find(const Items& items, int column, QChar character);
    bool isUnderWay() const;
    void reset() { typed_.clear(); }

private:
    QString typed_;
    std::chrono::steady_clock::time_point lastTyped_;
};

/// How a column of a combo box or a list box is shown.
struct ListColumn {
    ListColumn(int width) : width(width) {}
    ListColumn(QString caption, int width) : caption(std::move(caption)), width(width) {}

    QString caption;
    int width; ///< in characters; 0 hides the column
};

} // namespace tavelorn
