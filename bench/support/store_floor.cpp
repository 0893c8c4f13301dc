/*
 * Reads key ranges straight from a store's SQLite file, to show what the store alone costs. A
 * Ranges looks up the table's shape, tag and fields and prepares the statements once; each Read
 * then binds one range to them and steps through its rows. A Read refers to its Ranges, which must
 * outlive it. beyondTheStore() finally subtracts such floor times from the program's own.
 */
#include "support/store_floor.h"

#include "platform/tables/database.h"
#include "platform/values/error.h"
#include "support/store_by_hand.h"

#include <limits>

namespace tavelorn::bench {
namespace {

int tagOf(const TableShape& shape, const QString& tag) {
    const int index = shape.tagIndex(tag);
    if (index < 0)
        throw Error("The table " + shape.name() + " has no tag " + tag + ".");
    return index;
}

// Keeps the order of `names`: the position of a name here is the number by which a Read's fields
// are asked for.
std::vector<int> fieldsOf(const TableShape& shape, const QStringList& names) {
    std::vector<int> fields;
    for (const QString& name : names) {
        const int field = shape.structure()->indexOf(name);
        if (field < 0)
            throw Error("The table " + shape.name() + " has no field " + name + ".");
        fields.push_back(field);
    }
    return fields;
}

/// The statement of a key range that the store runs for a read by the tag, of these fields: in the tag's
/// order, or in stored order over the rows from one record number to another.
QString rangeStatement(const TableShape& shape, int tag, const std::vector<int>& fields,
                       StoreFloor::Order order) {
    const sqlite::Scan range{.bounds = order == StoreFloor::Order::Stored
                                           ? sqlite::Scan::Bounds::StoredKeyRange
                                           : sqlite::Scan::Bounds::KeyRange,
                             .tag = tag};
    return sqlite::TableSql(shape.definition(), shape.name()).select(range, fields);
}

} // namespace

StoreFloor::StoreFloor(const QString& firmPath, Database& database)
    : database_(database),
      connection_(storeFileIn(firmPath, database.folder()), storeFileIn(firmPath, database.folder()),
                  sqlite::Connection::Mode::ReadOnly) {}

// Each member is built from those before it, so their order of declaration in the class matters:
// shape, tag, fields, statement.
StoreFloor::Ranges::Ranges(StoreFloor& floor, const QString& table, const QString& tag,
                           const QStringList& fields, Order order)
    : shape_(TableShape::of(floor.database_.definition(table))), tag_(tagOf(*shape_, tag)),
      fields_(fieldsOf(*shape_, fields)),
      statement_(floor.connection_, rangeStatement(*shape_, tag_, fields_, order)) {
    // Read takes the presence of this second statement as the sign that the range is read in
    // stored order.
    if (order == Order::Stored) {
        numbers_.emplace(floor.connection_,
                         sqlite::TableSql(shape_->definition(), shape_->name()).numbersOfKeys(tag_, true));
    }
}

KeyRange StoreFloor::Ranges::range(const KeyPieces& pieces) const {
    KeyRange range = shape_->key(tag_).range(pieces);
    // Read binds both ends without testing them, so an open range has to be refused here.
    if (!range.from || !range.before)
        throw Error("The floor reads only ranges with both ends.");
    return range;
}

StoreFloor::Read::Read(Ranges& ranges, const KeyRange& range) : ranges_(ranges), run_(ranges.statement_) {
    // The places are bound in turn: the two ends of the key first, and for stored order the first
    // and last record numbers after them.
    run_.bindKey(*range.from).bindKey(*range.before);
    if (!ranges.numbers_)
        return;
    // Only the ends of the numbers: ordering them all is the program's work, not the store's.
    std::int64_t first = std::numeric_limits<std::int64_t>::max(), last = 0;
    // Rows numbered 7, 3 and 12 give the span 3 to 12. Rows of other keys within it are left out
    // by the statement's own test of the key.
    sqlite::Run numbers(*ranges.numbers_);
    numbers.bindKey(*range.from).bindKey(*range.before);
    while (numbers.step()) {
        first = std::min(first, numbers.integer(0));
        last = std::max(last, numbers.integer(0));
    }
    // No row has raised `last` from 0, so the range is empty, and next() returns false without
    // running the statement.
    empty_ = last == 0;
    run_.bind(first).bind(last);
}

Value StoreFloor::Read::field(int field) const {
    // `field` counts the fields asked for, `index` those of the table. The result has its own
    // columns: field 1 is in column 3, after the record number and the deleted mark.
    const int index = ranges_.fields_[field];
    const FieldDefinition& definition = (*ranges_.shape_->structure())[index];
    Value value = ranges_.shape_->structure()->blanks()[index];
    if (!sqlite::readField(run_, firstField + field, definition, value))
        throw Error("The floor read a field of " + ranges_.shape_->name() + " that it cannot decode.");
    return value;
}

Decimal StoreFloor::Read::number(int field) const {
    return this->field(field).number();
}

bool StoreFloor::Read::logical(int field) const {
    return this->field(field).logical();
}

double beyondTheStore(const Turns& figure, const Turns& floor) {
    // What the program adds at the smaller size is the divisor, so it must be above zero. With 10
    // and 4 ms for the program and 4 and 1 ms for the floor, the result is 6 / 3 = 2.
    const double small = figure.yardstick - floor.yardstick;
    if (small <= 0)
        throw Error("The program took no longer than the store's own reads of the smaller size.");
    return (figure.work - floor.work) / small;
}

} // namespace tavelorn::bench
