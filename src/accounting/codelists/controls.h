#pragma once

#include "codelists/editors/baseedit.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

// The controls that the editors of the books share.

/// The rounding step of a field that keeps it as decimal places (-3 for thousands, 0.5 for fives). The combo
/// holds its own code, ten times the places, and stores the places.
zaokrcombo& roundingStep(Record& row, Field<Decimal> places);
/// The way of rounding: up, down or to the nearest.
arraycombo& roundingMethod(Field<QString> method);
/// A module of the firm, from those that pass the test.
maincombo& moduleCombo(Field<QString> module, RowTest offered = {});
/// A unit of the module that the row names.
maincombo& unitCombo(const Record& row, Field<QString> unit, Field<QString> module);
/// An account of the set, from those that pass the test; it may stay empty.
novecombo& accountCombo(const Unit& unit, Field<QString> number, RowTest offered = {});

/// Accounts that may be posted to on the debit, the credit or either side, and are bound to no module but
/// perhaps the one given.
RowTest debitAccounts(const QString& module = {});
RowTest creditAccounts(const QString& module = {});
RowTest openAccounts(const QString& module = {});

} // namespace tavelorn
