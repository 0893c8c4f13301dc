#pragma once

#include <QString>

namespace tavelorn {

/// The alias of the account totals that accounting statements are computed from.
inline const QString accountTotalsAlias = "DocUcVykaz";

/// The sums per account of the selected journal, under `accountTotalsAlias` and selected: debits (MD) and
/// credits (DAL) within the period of the filter's date clause, and those before its start (IMD, IDAL).
/// A result that is open already is only selected, with the period of its build. With `cashBasis` the
/// lines come from the cash-basis journal instead. Sets `g_vykdatum` to the period's end.
void buildAccountTotals(bool cashBasis);

/// Relates a result by account (UCETNO) into the first related table of the report generator that runs,
/// replacing an earlier relation between the two, and leaves the result selected.
void relateByAccount(const QString& alias);

} // namespace tavelorn
