#pragma once

#include "platform/tables/cursor.h"

#include <QStringList>

namespace tavelorn {

// What the generators of this folder share: the source they read, the result they open and the relation
// that lets a layout or a result window show the accounts' names beside it.

/// The selected table, which the caller filtered. Throws Error when none is selected.
Cursor& selectedSource();
/// The definitions of these fields of `source`, in this order, for a result of its types.
std::vector<FieldDefinition> fieldsOf(const Cursor& source, const QStringList& names);
/// Shares a new result under its alias and selects it.
Cursor& openResult(const QString& alias, Cursor result);
/// Relates the result by account into the first related table of the report generator that is in front,
/// once however often it runs. Outside a report generator there is nothing to relate to.
void relateToAccounts(const QString& alias);
/// Whether a journal line counts in an account's balance: the account totals that a year's closing writes
/// into the next year beside its result ("X") stand apart from its books, and no balance counts them, nor a
/// line kept out of the balances on purpose ("Y").
bool countsInBalances(const Record& line);

} // namespace tavelorn
