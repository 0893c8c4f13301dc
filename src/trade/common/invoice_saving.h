#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// The steps that every invoice, issued or received, takes after its items are written: the source
/// documents are released, a payment of the paying document is passed on, the open items of the sources are
/// brought up to date, and the item postings of the given causes get the header's date as reference date.
void addInvoiceSteps(DocumentSaving& saving, QStringList postingCauses, Field<Date> referenceDate);

/// The item postings of the causes carry the header's date as their reference date. The ledger is that of
/// the unit's accounting set.
void dateItemPostings(EditedDocument& document, const QStringList& causes, Field<Date> date);

/// A volume that earns another discount may give it to the lines, after the user agrees; they are then summed
/// again with their rounding line.
CheckResult checkVolumeDiscount(EditedDocument& document);

} // namespace tavelorn
