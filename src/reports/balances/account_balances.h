#pragma once

namespace tavelorn {

// The figures of the accounts for the balance and turnover reports, built from the selected ledger lines
// (in the layout of the journal UCKOHB) under the filter that the report generator set on them. A line on
// the debit side (UCSTR) adds its CASTKA to the debit, one on the credit side to the credit.

/// DocUcStav: a row per account of the filtered lines, its total debit in SCASTKA and credit in DCASTKA.
bool GENUCSTAV();
/// DocUcStav: per account an opening row, a row of the period when it has lines in it, and a closing row,
/// for the period of the filter's date clause.
bool GENUCOBRO();
/// DocObRo: a row per account with the period's bounds, the opening and the period's debit and credit.
bool GENUCOBRON();
/// Removes DocUcStav, whichever generator built it.
bool RMUCSTAV();
/// Closes DocObRo.
bool RMUCOBRON();

} // namespace tavelorn
