#pragma once

#include "platform/formula/routine.h"
#include "platform/formula/variables.h"
#include "platform/values/object.h"

#include <QHash>

#include <map>

namespace tavelorn {

class Record;

/// An object that shows formulas the members and methods it lists, usually in its constructor:
///     property("omezeni", omezeni);
///     method("obnov", [this] { obnov(); });
/// Listing a name again replaces it.
class ScriptObject : public Object {
public:
    std::optional<Value> member(const QString& name) override;
    bool setMember(const QString& name, const Value& value) override;
    bool hasMethod(const QString& name) override;
    Value callMethod(const QString& name, std::span<Value> arguments) override;

    void property(Variable variable);
    template <class T>
    void property(const QString& name, T& target) {
        property(Variable::boundTo(name, target));
    }
    /// A member that is an object with the record's fields as its members.
    void property(const QString& name, Record& record);

    template <class Function>
    void method(const QString& name, Function function) {
        methods_.insert(upper(name), makeRoutine(std::move(function)));
    }

private:
    std::map<QString, Variable> properties_;
    QHash<QString, Routine> methods_;
};

/// Shows a record to formulas: its fields are the members, text padded.
class RecordObject : public Object {
public:
    /// The record must outlive the object.
    explicit RecordObject(Record& record) : record_(record) {}

    Record& record() const { return record_; }

    std::optional<Value> member(const QString& name) override;
    bool setMember(const QString& name, const Value& value) override;
    bool hasMethod(const QString&) override { return false; }
    Value callMethod(const QString& name, std::span<Value> arguments) override;

private:
    Record& record_;
};

} // namespace tavelorn
