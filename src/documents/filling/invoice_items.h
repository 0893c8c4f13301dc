#pragma once

#include "documents/filling/item_target.h"

namespace tavelorn {

// Invoice items from an order or a request, a service document, a delivery note or another invoice.

/// Appends to `target` the items of `source` that are due to be invoiced: what was delivered and not yet
/// invoiced, or in units that invoice before delivery what is permitted or ordered. Items of an invoice go
/// on as PLNDOBRPOL makes them. The caller sums and rounds the document afterwards.
void PLNUCDOKL(ItemTarget& target, const DocumentNumber& source);

/// What PLNUCDOKL reads first of a source that is an order or a request: its lines, their serial numbers and
/// components, for the opening of the invoice to read ahead with what it reads itself
/// (HeldReads::readAhead). None for other sources.
std::vector<std::function<void()>> fillingReads(const EditedDocument& invoice, const DocumentNumber& source);

/// What PLNUCDOKL asks once for a whole source.
struct InvoicingTerms {
    /// VAT codes come from the cards (the answer to DOKLAD 99).
    bool vatFromCards = false;
    /// Unit prices are found anew.
    bool reprice = false;
};

/// Appends one invoice item for `mnoz` of a source request.
void PLNUCPOL(ItemTarget& target, const Record& request, Decimal mnoz, const InvoicingTerms& terms);

} // namespace tavelorn
