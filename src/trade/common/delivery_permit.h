#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

/// `POVDODANI`: after the user agrees (SYMODS 16), permits every stock item of the document for delivery,
/// and delivers it at once where the user may deliver from or into its location. The document is locked for
/// as long as it takes, so that nobody edits it meanwhile; one that is not found is left without a question.
void POVDODANI(const DocumentNumber& doklad);

} // namespace tavelorn
