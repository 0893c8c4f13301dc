#pragma once

#include "consistency/documents.h"

namespace tavelorn::consistency {

/// Tests the account of headers and their main lines: A, or I in production.
void TESTHLKZ(Inspection& run);
/// Tests the lines of items and their VAT: B, or J in production.
void TESTUCUC(Inspection& run);
/// Tests the lines of stock movements: C, or K in production.
void TESTSKUC(Inspection& run);

extern const DocumentCheck mainLineAmount;
extern const DocumentCheck productionLines;
extern const DocumentCheck itemLines;
extern const DocumentCheck stockLines;

/// Like settleDocument(), but leaves a document unposted that has no lines.
void settlePosting(Inspection& run, const DocumentCheck& check, const DocumentNumber& document);

} // namespace tavelorn::consistency
