#pragma once

#include <QString>

namespace tavelorn {

// Per-account summaries of the selected ledger lines for the result and VAT reports.

/// DocUcVysl: the balance of each account of the chart whose type is `debitType` (debit minus credit, in
/// SCASTKA) or `creditType` (credit minus debit, in DCASTKA) and that has filtered lines.
bool GENUCVYSL(const QString& debitType, const QString& creditType);
bool RMUCVYSL();
/// DocUcDPH: per account and reference code the debit amounts and bases (CASTKA, ODKAZN) and the credit
/// ones (DCASTKA, SCASTKA), built anew at each call. Unless `withoutWindow`, the report generator in front
/// gets it as its statistics window.
bool GENUCDPH(bool withoutWindow);
bool RMUCDPH();

} // namespace tavelorn
