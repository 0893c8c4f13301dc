/*
 * Lets formulas reach C++ objects by member and method name. ScriptObject looks names up in its
 * own tables, keyed in upper case, and runs the accessor or routine found there. RecordObject has
 * no tables and passes each access to the fields of the record it refers to. In both, an unknown
 * member is reported by an empty result or false, while an unknown method throws NotAvailable.
 */
#include "platform/formula/script_object.h"

#include "platform/formula/registry.h"
#include "platform/values/record.h"

namespace tavelorn {

// Accessors and methods are copied before they run: one may replace itself, or end its object.

std::optional<Value> ScriptObject::member(const QString& name) {
    const auto found = properties_.find(upper(name));
    if (found == properties_.end())
        return std::nullopt;
    const auto get = found->second.get;
    return get();
}

bool ScriptObject::setMember(const QString& name, const Value& value) {
    const auto found = properties_.find(upper(name));
    // A property without a setter is read-only and answers like an unknown name.
    if (found == properties_.end() || !found->second.set)
        return false;
    const auto set = found->second.set;
    set(value);
    return true;
}

bool ScriptObject::hasMethod(const QString& name) {
    return methods_.contains(upper(name));
}

Value ScriptObject::callMethod(const QString& name, std::span<Value> arguments) {
    // An unknown name yields an empty Routine, which must be caught before the call.
    const Routine method = methods_.value(upper(name));
    if (!method)
        throw NotAvailable(name);
    return method(arguments);
}

void ScriptObject::property(Variable variable) {
    // The key is made first, because the variable that holds the name is moved away in the next
    // step.
    const QString name = upper(variable.name);
    properties_.insert_or_assign(name, std::move(variable));
}

void ScriptObject::property(const QString& name, Record& record) {
    // Only the property owns the view, so a formula that keeps it sees it go with this object.
    const auto view = std::make_shared<RecordObject>(record);
    // There is no setter, so formulas cannot put another object in the record's place, but they
    // can still set its fields through the view.
    property({name, [view] { return Value(view.get()); }, nullptr});
}

std::optional<Value> RecordObject::member(const QString& name) {
    const int index = record_.structure().indexOf(name);
    return index < 0 ? std::nullopt : std::optional(record_.paddedAt(index));
}

bool RecordObject::setMember(const QString& name, const Value& value) {
    // Tested first, so that an unknown field gives false and never reaches the record.
    if (!record_.has(name))
        return false;
    record_.setValue(name, value);
    return true;
}

Value RecordObject::callMethod(const QString& name, std::span<Value>) {
    throw NotAvailable(name);
}

} // namespace tavelorn
