/*
 * Builds the functions through which a control reaches a field of a record or of a cursor's
 * current row. They hold a reference to the record or cursor and a copy of the name.
 */
#include "platform/forms/controls/binding.h"

#include "platform/tables/cursor.h"

namespace tavelorn {
namespace {

std::optional<Value> valueIn(const Record& record, const QString& name) {
    return record.has(name) ? std::optional(record.value(name)) : std::nullopt;
}

} // namespace

Binding Binding::field(Record& record, const QString& name) {
    return {.read = [&record, name] { return valueIn(record, name); },
            .write = [&record, name](const Value& value) { record.setValue(name, value); },
            .definition = [&record, name] { return record.find(name); }};
}

Binding Binding::field(Cursor& cursor, const QString& name) {
    return {.read = [&cursor, name] { return valueIn(cursor.record(), name); },
            .write =
                [&cursor, name](const Value& value) {
                    // An equal value is not written, so validating an unchanged control causes no
                    // update.
                    if (cursor.record().value(name) != value)
                        cursor.update(Changes{Change::named(name, value)});
                },
            .definition = [&cursor, name] { return cursor.record().find(name); },
            .costlyToWrite = true};
}

Binding Binding::none() {
    // `write` and `definition` stay empty functions, so they must be tested before a call.
    return {.read = [] { return std::nullopt; }};
}

} // namespace tavelorn
