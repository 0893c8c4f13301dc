#pragma once

#include "platform/formula/formula.h"
#include "platform/formula/syntax.h"

namespace tavelorn {

/// Throws FormulaRefused for the first node of a typed formula that would do more than compute a value, or
/// that names by its alias an open table which the user may not read.
void checkValuesOnly(const Syntax& tree, const QString& text);

/// Whether a typed formula may make this call of a name that is not built in: to a routine registered as
/// one of values, or a read of an array as name(1).
bool mayCallTyped(const Syntax& call);

/// Whether the rule of setReadableTables() lets a typed formula read the table of this name.
bool mayReadTable(const QString& table);

/// Tells, for its scope, whether the innermost formula evaluated is typed. A formula of the installation's
/// data that runs below a typed one (an index key, a routine's own query) keeps its power.
class TypedScope {
public:
    explicit TypedScope(bool typed);
    TypedScope(const TypedScope&) = delete;
    TypedScope& operator=(const TypedScope&) = delete;
    ~TypedScope();

private:
    bool outer_;
};

} // namespace tavelorn
