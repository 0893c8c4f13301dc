#pragma once

#include "platform/formula/formula.h"
#include "platform/formula/syntax.h"

#include <QVarLengthArray>

#include <span>

namespace tavelorn {

struct Frame;
struct Variable;

/// Where names are looked for, besides the shared rows and the variables.
struct Surroundings {
    std::span<const std::pair<NameId, Value>> bound;
    const Record* record = nullptr;
    const RowScope* rows = nullptr;
    Frame* frame = nullptr;
    /// Of a formula that a user typed: it may only compute a value (Formula::typed).
    bool typed = false;
};

/// Evaluates the syntax trees of one text. Its own failures are FormulaErrors; what a routine or a method
/// throws passes through.
class Evaluator {
public:
    Evaluator(const QString& text, const Surroundings& surroundings) : text_(text), around_(surroundings) {}

    /// The way in, for a whole tree.
    Value run(const Syntax& tree) const;
    /// Stores into a variable, a member or an array cell. A variable that does not exist is made.
    void assign(const Syntax& target, const Value& value) const;
    /// Stores into the variable that has the name of `target`, whatever kind of node that is.
    void assignVariable(const Syntax& target, const Value& value) const;

    // For the functions that evaluate their arguments themselves.
    Value valueOf(const Syntax& node) const;
    bool isTrue(const Syntax& node) const;
    /// Another text in the same surroundings.
    Value valueOfText(const QString& text) const;
    std::optional<ValueType> typeOfText(const QString& text) const;
    /// The variable, bound value or local that a Name or Variable node stands for; fields do not count.
    std::optional<Value> variableValue(const Syntax& name) const;

    [[noreturn]] void fail(const Syntax& node, const QString& reason) const;
    [[noreturn]] void refuse(const Syntax& node, FormulaRefused::Reach reach, const QString& name) const;

    /// Runs `step`, giving an Error of it the position of `node`.
    template <class Step>
    decltype(auto) at(const Syntax& node, Step step) const {
        try {
            return step();
        } catch (const Error& error) {
            fail(node, error.message());
        }
    }

private:
    using Values = QVarLengthArray<Value, 4>;

    std::optional<Value> ownValue(NameId name) const;
    std::shared_ptr<const Variable> local(NameId name) const;
    std::optional<Value> field(NameId name) const;
    std::optional<Value> field(NameId alias, NameId name) const;
    /// Of a typed formula, before it reads a row of the work areas.
    void checkShared(const Syntax& node, std::optional<NameId> alias, const QString& name) const;

    Value name(const Syntax& node) const;
    Value member(const Syntax& node) const;
    Value ownerOf(const Syntax& node) const;
    Object& objectIn(const Value& owner, const Syntax& node) const;
    Value referenced(const Syntax& place) const;
    Value unary(const Syntax& node) const;
    Value binary(const Syntax& node) const;
    Value builtInCall(const Syntax& node) const;
    Value call(const Syntax& node) const;
    Value methodCall(const Syntax& node) const;
    Value cell(const Syntax& node) const;
    Value& cellOf(const Value& array, const Syntax& node, std::span<const Syntax> indexes) const;

    Values valuesOf(std::span<const Syntax> nodes) const;
    Value callWith(std::span<const Syntax> arguments,
                   const std::function<Value(std::span<Value>)>& callee) const;

    void assignCell(const Syntax& target, const Value& value) const;

    const QString& text_;
    Surroundings around_;
};

} // namespace tavelorn
