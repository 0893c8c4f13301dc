#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// The steps that every invoice, issued or received, takes after its items are written: the source
/// documents are released, a payment of the paying document is passed on, the open items of the sources are
/// brought up to date, and the item postings of the given causes get the header's date as reference date.
void addInvoiceSteps(DocumentSaving& saving, QStringList postingCauses, Field<Date> referenceDate);

} // namespace tavelorn
