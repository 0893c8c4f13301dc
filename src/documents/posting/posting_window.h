#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

/// Opens the posting window of a document, or brings it to the front. Without a number the window looks for
/// the first unbalanced document of the current unit. `caller` is the public name of the window to return to.
/// With `waits`, it returns only when the window is closed, for what follows to come after the posting.
void KontDokl(const DocumentNumber& doklad, const QString& caller, bool waits = false);

} // namespace tavelorn
