/*
 * Decides what a typed formula may do, in two stages. checkValuesOnly() walks the syntax tree
 * before the formula runs, and checkReadable() tests a table at the time of a read. The second
 * depends on a flag for each thread, which TypedScope sets for the innermost evaluation and puts
 * back afterwards. Both ask the one rule given to setReadableTables().
 */
#include "platform/formula/engine/values_only.h"

#include "platform/formula/functions/built_in.h"
#include "platform/formula/registry.h"
#include "platform/formula/row_scope.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

using Kind = Syntax::Kind;
using Reach = FormulaRefused::Reach;

thread_local bool typedInnermost = false;

std::function<bool(const QString&)>& readableTables() {
    static std::function<bool(const QString&)> rule;
    return rule;
}

/// The open table that `alias.field` would read, or empty when the alias names none.
QString tableNamedBy(const Syntax& member) {
    const Syntax& owner = member.operands[0];
    const RowScope* rows = sharedRows();
    return owner.kind == Kind::Name && rows ? rows->tableOf(owner.id) : QString();
}

} // namespace

bool mayReadTable(const QString& table) {
    const auto& rule = readableTables();
    // Until a rule is set, no table is readable.
    return rule && rule(table);
}

void checkValuesOnly(const Syntax& tree, const QString& text) {
    tree.forEach([&](const Syntax& node) {
        const auto refuse = [&](Reach reach, const QString& name) {
            throw FormulaRefused(reach, name, text, node.begin);
        };
        switch (node.kind) {
        case Kind::Call:
            // A built-in function must be marked as one of values. Other names pass as an array
            // read or as a routine registered for values.
            if (node.builtIn ? !node.builtIn->ofValues : !mayCallTyped(node))
                refuse(Reach::Function, node.name);
            break;
        case Kind::MethodCall: refuse(Reach::Function, node.name); break;
        // A reference would let the called routine change the variable.
        case Kind::Reference: refuse(Reach::Variable, node.operands[0].name); break;
        case Kind::Member:
            // An owner that names no open table passes, being an ordinary member read.
            if (const QString table = tableNamedBy(node); !table.isEmpty() && !mayReadTable(table))
                refuse(Reach::Table, node.operands[0].name);
            break;
        default: break;
        }
    });
}

bool mayCallTyped(const Syntax& call) {
    // Only a variable that holds an array now counts; one with another value leaves the decision
    // to the registry.
    if (const auto variable = variables::lookUp(call.id); variable && variable->get().is(ValueType::Array))
        return true;
    return registry().isValueRoutine(call.id);
}

// Keeps the outer flag for the destructor, so scopes must end in reverse order. An untyped scope
// inside a typed one lifts the check until it ends.
TypedScope::TypedScope(bool typed) : outer_(std::exchange(typedInnermost, typed)) {}

TypedScope::~TypedScope() {
    typedInnermost = outer_;
}

void setReadableTables(std::function<bool(const QString& table)> rule) {
    readableTables() = std::move(rule);
}

bool readsAreChecked() {
    return typedInnermost;
}

void checkReadable(const QString& alias, const QString& table) {
    if (typedInnermost && !mayReadTable(table))
        throw FormulaRefused(Reach::Table, upper(alias.isEmpty() ? table : alias.trimmed()));
}

} // namespace tavelorn
