#pragma once

#include "platform/values/record.h"

#include <functional>
#include <optional>

namespace tavelorn {

class Cursor;

/// Where a control keeps its value. What it refers to must outlive the control. A field is looked for at
/// every use, so the record may be loaded or replaced later; while it lacks the field the control keeps a
/// value of its own.
struct Binding {
    static Binding field(Record& record, const QString& name);
    /// The current row. A change is written to the table when it is validated.
    static Binding field(Cursor& cursor, const QString& name);
    template <class T>
    static Binding member(T& target) {
        return {[&target] { return Value(target); },
                [&target](const Value& value) { target = value.as<T>(); }};
    }
    /// Can only be read.
    static Binding computed(std::function<Value()> compute) { return {std::move(compute)}; }
    /// Keeps a control from the record's field of the same name.
    static Binding none();

    std::function<std::optional<Value>()> read;
    std::function<void(const Value&)> write;
    std::function<const FieldDefinition*()> definition;
    bool costlyToWrite = false; ///< so typing is written once, at the end, and not key by key
};

} // namespace tavelorn
