/*
 * Supplies the rows of combo boxes and list boxes from texts, from an array or from a cursor, and
 * searches and rearranges them. Rows of a cursor come on demand: Items::has() asks the shared
 * CursorReader for one after another until the wanted index is there, and the searches call it at
 * each step, so they read no further than their match. TypeAhead gathers typed letters and looks
 * for them through Items.
 */
#include "platform/forms/lists/items.h"

#include "platform/tables/cursor.h"
#include "platform/values/array.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

constexpr auto typingPause = 1500ms;

/// Hands out a cursor's rows in their order. Copies of Items share it, so it keeps what it has read.
class CursorReader {
public:
    CursorReader(const Cursor& cursor, const QStringList& columns) : cursor_(cursor.clone()) {
        for (const QString& column : columns) {
            const FieldDefinition* field = cursor_.record().find(column.trimmed());
            formulas_.emplace_back(column);
            // A column that is no field still takes an empty place, so that Item::shown() can find
            // the definition by the index of the column.
            fields_->push_back(field ? std::optional(*field) : std::nullopt);
        }
    }

    std::optional<Item> at(int index) {
        // The first row comes from top() and the later ones from next(), so each read goes on from
        // where the one before left the clone.
        while (index >= std::ssize(read_) && !ended_) {
            ended_ = !(read_.empty() ? cursor_.top() : cursor_.next());
            if (!ended_)
                read_.push_back(current());
        }
        return index < std::ssize(read_) ? std::optional(read_[index]) : std::nullopt;
    }

private:
    Item current() const {
        Item item{std::vector<Value>()};
        for (const Formula& formula : formulas_) {
            const Value value = cursor_.evaluate(formula);
            item.cells.push_back(value.is(ValueType::Text) ? Value(value.as<QString>()) : value);
        }
        item.record = cursor_.record();
        item.fields = fields_;
        return item;
    }

    Cursor cursor_;
    std::vector<Formula> formulas_;
    std::shared_ptr<Item::Fields> fields_ = std::make_shared<Item::Fields>();
    std::deque<Item> read_;
    bool ended_ = false;
};

} // namespace

Value Item::cell(int column) const {
    return column < std::ssize(cells) ? cells[column] : Value(QString());
}

ShownCell Item::shown(int column) const {
    const bool isField = fields && column < std::ssize(*fields) && (*fields)[column];
    return ShownCell::of(cell(column), {}, isField ? &*(*fields)[column] : nullptr);
}

Items::Items(const QStringList& texts) : items_(texts.begin(), texts.end()) {}

Items Items::of(const Array& array) {
    Items items;
    const int width = std::max(array.columns(), 1);
    // Only whole rows are cut: 7 cells at a width of 3 would give two rows.
    for (auto cell = array.begin(); array.end() - cell >= width; cell += width)
        items.items_.emplace_back(std::vector<Value>(cell, cell + width));
    return items;
}

Items Items::of(const Cursor& cursor, std::initializer_list<FieldHandle> fields) {
    QStringList names;
    for (FieldHandle field : fields)
        names << field.name();
    return of(cursor, names);
}

Items Items::of(const Cursor& cursor, const QStringList& columns) {
    Items items;
    items.read_ = [reader = std::make_shared<CursorReader>(cursor, columns)](int index) {
        return reader->at(index);
    };
    return items;
}

bool Items::has(int index) const {
    while (read_ && index >= countRead()) {
        if (std::optional<Item> item = read_(countRead()))
            items_.push_back(std::move(*item));
        else
            read_ = nullptr;
    }
    // A negative index skips the loop, so has(-1) reads nothing and is false.
    return index >= 0 && index < countRead();
}

int Items::count() const {
    // has() runs on until the reader has no more rows and read_ becomes null; from then on this
    // only returns the size.
    has(std::numeric_limits<int>::max());
    return countRead();
}

const Item& Items::operator[](int index) const {
    if (!has(index))
        throw Error(QString("Seznam nemá položku číslo %1.").arg(index + 1));
    return items_[index];
}

Item& Items::operator[](int index) {
    return const_cast<Item&>(std::as_const(*this)[index]);
}

int Items::indexOf(const Value& value, int column) const {
    for (int index = 0; has(index); ++index) {
        if (items_[index].cell(column) == value)
            return index;
    }
    return -1;
}

int Items::indexStartingWith(const QString& text, int column) const {
    for (int index = 0; has(index); ++index) {
        if (items_[index].shown(column).text.startsWith(text, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void Items::add(Item item) {
    insert(count(), std::move(item));
}

void Items::insert(int index, Item item) {
    // count() reads the remaining rows before any is put in. Otherwise the new row would shift
    // countRead(), the index at which has() reads on, and a row of the cursor would be skipped.
    const int place = std::clamp(index, 0, count());
    items_.insert(items_.begin() + place, std::move(item));
}

void Items::remove(int index) {
    if (index >= 0 && index < count())
        items_.erase(items_.begin() + index);
}

void Items::move(int from, int to) {
    // Throws before anything has changed when there is no such row. The place is counted after the
    // removal: moving 1 to 3 in A B C D gives A C D B, with B at 3.
    Item moved = (*this)[from];
    remove(from);
    insert(to, std::move(moved));
}

int TypeAhead::find(const Items& items, int column, QChar character) {
    // isUnderWay() must be asked before lastTyped_ is renewed. P and then R a second later look
    // for PR, but after two seconds for R alone. Letters that found nothing still count until the
    // pause.
    typed_ = isUnderWay() ? typed_ + character : QString(character);
    lastTyped_ = std::chrono::steady_clock::now();
    return items.indexStartingWith(typed_, column);
}

bool TypeAhead::isUnderWay() const {
    return !typed_.isEmpty() && std::chrono::steady_clock::now() - lastTyped_ < typingPause;
}

} // namespace tavelorn
