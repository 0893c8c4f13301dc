#pragma once

#include "consistency/documents.h"

namespace tavelorn::consistency {

/// Tests the amount and VAT of headers against their items.
void TDCASTKU(Inspection& run);
/// Tests the totals of units against their headers.
void TESTJEDN(Inspection& run);
/// Tests the paid and used sums of headers against the lines of their open item.
void TESTUHRA(Inspection& run);
/// Tests the debit and credit sums of headers against their lines.
void TESTZAUC(Inspection& run);

extern const DocumentCheck documentTotals;
extern const DocumentCheck paidSums;
extern const DocumentCheck postedSums;

/// After a header's amount or side has been repaired.
void settleUnitTotals(Inspection& run, const Unit& unit);
/// After a header's amount or paid sums have been repaired.
void settlePartnerBalances(Inspection& run, const Unit& unit, const Record& header);

} // namespace tavelorn::consistency
