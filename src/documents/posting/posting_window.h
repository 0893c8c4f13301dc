#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

/// Opens the posting window of a document, or brings it to the front. Without a number the window looks for
/// the first unbalanced document of the current unit. `caller` is the public name of the window to return to.
void KontDokl(const DocumentNumber& doklad, const QString& caller);

} // namespace tavelorn
