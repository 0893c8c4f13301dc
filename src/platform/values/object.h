#pragma once

#include "platform/values/value.h"

#include <optional>
#include <span>

namespace tavelorn {

/// What a formula can hold in a variable and reach into with a dot: a window, a control, a record.
/// Names arrive in upper case. Most classes derive from ScriptObject, which answers from a list of members.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// Nothing when there is no such member.
    virtual std::optional<Value> member(const QString& name) = 0;
    /// False when there is no such member or it cannot be changed.
    virtual bool setMember(const QString& name, const Value& value) = 0;
    virtual bool hasMethod(const QString& name) = 0;
    /// Calls a method that hasMethod(). What it leaves in an argument passed by reference goes back to the
    /// caller.
    virtual Value callMethod(const QString& name, std::span<Value> arguments) = 0;

    /// Expires when the object is destroyed or retired.
    std::weak_ptr<void> lifetime() const { return alive_; }

protected:
    /// From now on the values that refer to the object see it as gone, though it is not destroyed yet.
    void retire() { alive_.reset(); }

private:
    std::shared_ptr<void> alive_ = std::make_shared<char>();
};

} // namespace tavelorn
