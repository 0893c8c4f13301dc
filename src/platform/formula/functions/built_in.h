#pragma once

#include "platform/values/name.h"
#include "platform/values/value.h"

#include <limits>
#include <span>

namespace tavelorn {

class Evaluator;
struct Syntax;

/// The evaluated arguments of a built-in function. The parser has seen to it that the required ones are
/// there.
class Arguments {
public:
    explicit Arguments(std::span<const Value> values) : values_(values) {}

    std::span<const Value> all() const { return values_; }
    const Value& operator[](std::size_t index) const { return values_[index]; }
    /// False also for one left out between commas.
    bool has(std::size_t index) const { return index < values_.size() && values_[index] != Value(); }

    const QString& text(std::size_t index) const { return values_[index].text(); }
    QString text(std::size_t index, const QString& otherwise) const {
        return has(index) ? text(index) : otherwise;
    }
    Decimal number(std::size_t index) const { return values_[index].number(); }
    Date date(std::size_t index) const { return values_[index].date(); }
    DateTime dateTime(std::size_t index) const { return values_[index].dateTime(); }
    int whole(std::size_t index) const { return number(index).toInt(); }
    int whole(std::size_t index, int otherwise) const { return has(index) ? whole(index) : otherwise; }
    /// Throws Error outside the range.
    int wholeWithin(std::size_t index, int lowest, int highest) const;

private:
    std::span<const Value> values_;
};

/// A function of the language itself. It has either `compute` or `steer`.
struct BuiltIn {
    static constexpr int any = std::numeric_limits<int>::max();

    const char* name;
    int fewest; ///< arguments
    int most;
    Value (*compute)(Arguments) = nullptr;
    /// For one that decides which of its arguments are evaluated, or that runs other code.
    Value (*steer)(const Evaluator&, const Syntax& call) = nullptr;
    /// False for one that does more than compute a value from its arguments, such as changing an array in
    /// place or making an object: a formula that a user typed may not call it.
    bool ofValues = true;
};

/// Null when there is none.
const BuiltIn* findBuiltIn(NameId name);

std::span<const BuiltIn> textFunctions();
std::span<const BuiltIn> numberFunctions();
std::span<const BuiltIn> dateFunctions();
std::span<const BuiltIn> arrayFunctions();
std::span<const BuiltIn> generalFunctions();

} // namespace tavelorn
