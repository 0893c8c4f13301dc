#pragma once

namespace tavelorn {

// The figures of the accounts for the balance and turnover reports, built from the selected ledger lines
// (in the layout of the journal UCKOHB) under the filter that the report generator set on them.

/// Removes DocUcStav, whichever generator built it.
bool RMUCSTAV();
/// Closes DocObRo.
bool RMUCOBRON();

} // namespace tavelorn
