#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

/// A named place that formulas read and assign to.
struct Variable {
    /// One that holds a value of its own.
    Variable(QString name, Value value);
    Variable(QString name, std::function<Value()> get, std::function<void(const Value&)> set);

    /// One that stands for a C++ variable, which must outlive it.
    template <class T>
    static Variable boundTo(QString name, T& target) {
        return {std::move(name), [&target] { return Value(target); },
                [&target](const Value& value) { target = value.as<T>(); }};
    }

    /// Calls `set`; throws Error when there is none.
    void assign(const Value& value) const;

    QString name;
    std::function<Value()> get;
    std::function<void(const Value&)> set; ///< null for one that cannot be assigned to
};

/// Lends variables to the formulas that run while it lives, hiding any others of the same names:
///     Scope lent{{"gendoklobj", this}};
/// Scopes may end in any order.
class Scope {
public:
    Scope(std::initializer_list<Variable> variables);
    explicit Scope(std::vector<Variable> variables);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    /// What one of its variables holds now.
    Value operator[](const QString& name) const;

private:
    std::vector<std::shared_ptr<const Variable>> variables_;
};

/// The variables that formulas see: the lent ones, innermost first, then the public ones.
namespace variables {

/// Makes a public variable, replacing a public one of that name.
void publish(Variable variable);
/// Removes a public variable, if there is one.
void release(const QString& name);
void releaseAll();

bool exists(const QString& name);
std::optional<Value> find(const QString& name);
/// Assigns to the variable, making it public when there is none.
void assign(const QString& name, const Value& value);

/// Null when there is none. The pointer keeps the variable usable even if using it releases it.
std::shared_ptr<const Variable> lookUp(NameId name);

} // namespace variables
} // namespace tavelorn
